#pragma once
// The player's rig as the level builds it, on the movement tests' terrain:
// the body (input, movement, player state, aiming), the view pivot (look,
// walking bob) with the main camera and its CameraControl under it, and the
// weapon object (inventory, gun sway) with one weapon. Working state of the
// rig is read by name, as scripts read it.

#include <string_view>

#include <glm/glm.hpp>

#include "game/camera/camera_control.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/core/field_value.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/kit/view/view_animation.hpp"
#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace camera_test {

using movement_test::kFrame;
namespace names = touch::names;

class CameraTest : public movement_test::MovementTest {
 protected:
  engine::SceneObject* pivot = nullptr;
  engine::SceneObject* cam = nullptr;
  engine::SceneObject* holder = nullptr;
  game::CameraControl* rig = nullptr;
  kit::PlayerState* state = nullptr;
  kit::Aiming* aiming = nullptr;
  kit::MouseLook* look = nullptr;
  kit::GunSway* sway = nullptr;
  kit::Weapon* weapon = nullptr;
  kit::WeaponInventory* inventory = nullptr;

  // Flat ground, the rig standing at the origin facing +Z, settled.
  void build(bool scoped = false) {
    flat_ground();
    build_on_ground(scoped);
  }
  void build_on_ground(bool scoped = false, glm::vec3 feet = glm::vec3(0.f)) {
    player(feet);
    {
      engine::World::BuildScope scope(world);
      state = &body->add_component<kit::PlayerState>();
      state->rootDetached = true;
      pivot = &world.create_object("ViewPivot", &body->transform());
      pivot->transform().set_local_position({0.f, 1.6f, 0.f});
      look = &pivot->add_component<kit::MouseLook>();
      pivot->add_component<kit::ViewAnimation>();
      cam = &world.create_object("Main Camera", &pivot->transform());
      cam->add_component<engine::Camera>().main = true;
      cam->add_component<engine::AnimatorComponent>();
      rig = &cam->add_component<game::CameraControl>();
      rig->playerObj = body;
      rig->offset = {0.6f, 1.5f};
      holder = &world.create_object("Weapons", &pivot->transform());
      inventory = &holder->add_component<kit::WeaponInventory>();
      sway = &holder->add_component<kit::GunSway>();
      engine::SceneObject& w = world.create_object("Rifle", &holder->transform());
      weapon = &w.add_component<kit::Weapon>();
      weapon->owned = true;
      weapon->readyTime = 0.2f;
      weapon->scopeForcesFirstPerson = scoped;
      inventory->weapons.emplace_back(weapon);
      state->weaponObj = holder;
      aiming = &body->add_component<kit::Aiming>();
    }
    ASSERT_TRUE(settle());
    if (wait_past_start) seconds(1.f);  // past the level's first second and the start-up window
  }
  bool wait_past_start = true;

  // Working state by name; a 2-vector reads as (x, y, 0).
  float f(std::string_view name) const {
    const engine::FieldValue v = rig->class_info().field(name)->get(*rig);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
    if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    return std::get<float>(v);
  }
  bool flag(std::string_view name) const { return f(name) != 0.f; }
  glm::vec3 v3(std::string_view name) const {
    return std::get<glm::vec3>(rig->class_info().field(name)->get(*rig));
  }

  void tap_camera() { press(names::toggle_camera); }
  // Third person, settled on its orbit.
  void enter_third_person() {
    tap_camera();
    seconds(2.f);
  }
  glm::vec3 cam_pos() const { return cam->transform().position(); }
  double now() const { return world.clock().game_time(); }
};

}  // namespace camera_test
