#pragma once
// A small player rig as the level builds one: the body (PlayerState) with a
// view pivot, the main camera looking along +Z at eye height, and a weapon
// object holding the inventory and its weapons. Things to shoot or use are
// placed straight ahead of the eye.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/player/character_health.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace kit_test {

inline constexpr float kEye = 1.6f;  // metres above the body's feet
inline constexpr float kFrame = 0.05f;

struct Rig : ::testing::Test {
  engine::World world{7};
  engine::SceneObject* body = nullptr;
  engine::SceneObject* camera = nullptr;
  kit::PlayerState* player = nullptr;
  kit::WeaponInventory* inventory = nullptr;
  std::vector<kit::Weapon*> weapons;

  void SetUp() override {
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
    body = &world.create_object("Player");
    body->set_tag("Player");
    player = &body->add_component<kit::PlayerState>();
    engine::SceneObject& pivot = world.create_object("ViewPivot", &body->transform());
    pivot.transform().set_local_position({0.f, kEye, 0.f});
    camera = &world.create_object("Main Camera", &pivot.transform());
    camera->add_component<engine::Camera>().main = true;
    engine::SceneObject& holder = world.create_object("Weapons", &pivot.transform());
    inventory = &holder.add_component<kit::WeaponInventory>();
    player->weaponObj = &holder;
  }
  void TearDown() override { engine::debug_log().set_capture(false); }

  // A weapon under the weapon object, ready at once and loaded.
  kit::Weapon& add_weapon(bool owned, std::int32_t magazine = 5, std::int32_t ammo = 10) {
    engine::SceneObject& g =
        world.create_object("Weapon" + std::to_string(weapons.size()), &inventory->transform());
    kit::Weapon& w = g.add_component<kit::Weapon>();
    w.owned = owned;
    w.magazine = magazine;
    w.ammo = ammo;
    w.readyTime = 0.f;
    w.fireRate = 10.f;
    inventory->weapons.emplace_back(&w);
    weapons.push_back(&w);
    return w;
  }

  // A box collider `distance` metres ahead of the eye, optionally under a parent.
  engine::SceneObject& add_box(const std::string& name, float distance,
                               engine::Transform* parent = nullptr) {
    engine::SceneObject& g = world.create_object(name, parent);
    g.transform().set_position({0.f, kEye, distance});
    auto& c = g.add_component<engine::Collider>();
    c.shape = engine::BoxShape{{0.3f, 0.3f, 0.3f}};
    c.refresh();  // it entered the world on creation, with the default shape
    return g;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
  double now() const { return world.clock().game_time(); }

  static int count_line(const std::string& line) {
    int n = 0;
    for (const auto& l : engine::debug_log().captured()) n += l == line ? 1 : 0;
    return n;
  }
  static int count_containing(const std::string& part) {
    int n = 0;
    for (const auto& l : engine::debug_log().captured())
      n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace kit_test
