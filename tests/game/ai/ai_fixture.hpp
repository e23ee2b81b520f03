/*
 * Builds a fresh world for each test and gives it the handles and clock controls to play a scene.
 * SetUp fills the world and leaves its main objects in the member pointers. A test then makes
 * animals with animal or live_animal, moves time on with frames, run or run_until, and reads the
 * result from public members, the captured log or, for private fields, the class's field table.
 * The log outlives a single test, so SetUp empties its capture and TearDown switches it off.
 */
#pragma once
// A small world for the animal agent: 120 m of flat ground with its
// navigation mesh, the "NPC Manager" registry, a player body (movement
// controller, player state, a rifle in the inventory) with the camera rig on
// its main camera, and animals made by the game's own animal builder.

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/ai/ai.hpp"
#include "game/camera/camera_control.hpp"
#include "game/content/animals.hpp"
#include "game/scenes/animal_builder.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/nav/nav_mesh_cache.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace ai_test {

// A step is 0.03125 s, so 0.25 s is exactly 8 frames; checks made right at a limit, such as 0.5 s
// between commands, depend on this.
inline constexpr float kFrame = 1.f / 32.f;  // a power of two: sums of steps stay exact

// A breed with round numbers, so that tests read in metres and seconds.
inline constexpr game::Breed kTestBreed{.name = "Test Wolf",
                                        .health = 100.f,
                                        .hit_damage = 50.f,
                                        .walk_speed = 1.f,
                                        .run_speed = 6.f,
                                        .attack_range = 30.f,
                                        .listen_range = 30.f,
                                        .shoot_range = 2.f,
                                        .eye_height = 0.5f,
                                        .delay_shoot_time = 0.25f,
                                        .shot_duration = 0.f,
                                        .strike_range = 3.f,
                                        .strike_damage = 10.f,
                                        .step_sound_1 = "footstep_soft_1",
                                        .step_sound_2 = "footstep_soft_2",
                                        .alert_sound = "wolf_howl",
                                        .taunt_sound = "wolf_snarl"};

struct AiWorld : ::testing::Test {
  // Declared before the world and so destroyed after it, because the navigation system is given
  // this address.
  engine::NavMeshCache cache;
  engine::World world{5};
  // These point at objects the world owns: null until SetUp, and not to be deleted by a test.
  engine::SceneObject* player = nullptr;
  kit::PlayerState* state = nullptr;
  kit::PlayerMovement* walker = nullptr;
  kit::Weapon* rifle = nullptr;

  // A fixture that overrides this must call it before its own steps, as they use the pointers set
  // here.
  void SetUp() override {
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
    world.system<engine::NavigationSystem>().set_cache(&cache);
    // Open to the end of SetUp, so that the player's parts are linked to each other before their
    // first enable.
    engine::World::BuildScope scope(world);
    auto field = std::make_shared<engine::Heightfield>();
    // 121 samples 1 m apart span 120 m, and the origin at -60 centres them on the world's origin.
    // The heights must number width times depth.
    field->width = 121;
    field->depth = 121;
    field->cell_size = 1.f;
    field->origin = {-60.f, 0.f, -60.f};
    field->heights.assign(121 * 121, 0.f);
    auto& ground = world.create_object("Ground").add_component<engine::Collider>();
    ground.shape = engine::HeightfieldShape{field};
    ground.nav_role = engine::NavRole::walkable;
    world.create_object(kit::NpcRegistry::kObjectName).add_component<kit::NpcRegistry>();

    player = &world.create_object("Player");
    player->set_tag("Player");
    player->set_layer(11);
    player->add_component<kit::InputControl>();
    walker = &player->add_component<kit::PlayerMovement>();
    state = &player->add_component<kit::PlayerState>();
    engine::SceneObject& eye = world.create_object("Main Camera", &player->transform());
    eye.transform().set_local_position({0.f, 1.6f, 0.f});
    eye.add_component<engine::Camera>().main = true;
    engine::SceneObject& holder = world.create_object("Weapons", &eye.transform());
    auto& inventory = holder.add_component<kit::WeaponInventory>();
    rifle = &world.create_object("Rifle", &holder.transform()).add_component<kit::Weapon>();
    rifle->owned = true;
    inventory.weapons.emplace_back(rifle);
    state->weaponObj = &holder;
    auto& rig = eye.add_component<game::CameraControl>();
    rig.playerObj = player;
  }
  void TearDown() override { engine::debug_log().set_capture(false); }

  // An inactive animal of the test breed at p facing +z; the test tunes it,
  // then activates it.
  game::AI& animal(glm::vec3 p, const std::string& name = "Wolf") {
    engine::World::BuildScope scope(world);  // held back before its first enable
    engine::SceneObject& g = game::build_animal(world, nullptr, kTestBreed, name);
    // Must happen while the scope is open; otherwise the animal would be enabled with the breed's
    // values before the test could change them.
    g.set_active(false);
    g.transform().set_position(p);
    return *g.get_component<game::AI>();
  }
  game::AI& live_animal(glm::vec3 p, const std::string& name = "Wolf") {
    game::AI& ai = animal(p, name);
    // The enable happens here, so a test that changes values read at enable must call animal and
    // activate it itself.
    ai.scene_object().set_active(true);
    return ai;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
  // The added half rounds to the nearest frame: 0.3 s is 9.6 steps and runs 10, where plain
  // truncation would run 9.
  void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Checks the condition before each frame, so one that already holds costs no time, and once more
  // after the last, so one met on the final frame still counts. A limit of 3 s allows 96 frames
  // and up to 97 checks.
  template <class Done>
  bool run_until(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      frames();
    }
    return done();
  }
  float now() const { return static_cast<float>(world.clock().game_time()); }
  // Counts lines equal to the whole text; a part of a line does not match.
  static std::size_t logged(std::string_view line) {
    const auto& lines = engine::debug_log().captured();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }

  // Any field of the agent, private ones included, by its name.
  static engine::FieldValue field(const game::AI& ai, std::string_view name) {
    const engine::FieldInfo* f = ai.class_info().field(name);
    // A renamed field then fails the test by name instead of dereferencing null.
    if (f == nullptr) throw std::runtime_error("no field " + std::string(name));
    return f->get(ai);
  }
  // The type asked for must be the one the field holds, or std::get throws; an integer field needs
  // its own std::get.
  static float number(const game::AI& ai, std::string_view name) {
    return std::get<float>(field(ai, name));
  }
  static bool flag(const game::AI& ai, std::string_view name) {
    return std::get<bool>(field(ai, name));
  }
};

}  // namespace ai_test
