#pragma once
// A world with the "NPC Manager" registry, a player body with its movement
// controller (tagged "Player") and helpers that place stand-in agents.

#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "fake_agent.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/player/player_state.hpp"

namespace npc_test {

inline constexpr float kFrame = 0.05f;

struct NpcWorld : ::testing::Test {
  engine::World world{11};
  kit::NpcRegistry* registry = nullptr;
  engine::SceneObject* player = nullptr;
  kit::PlayerMovement* walker = nullptr;
  kit::PlayerState* state = nullptr;

  void SetUp() override {
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
    registry =
        &world.create_object(kit::NpcRegistry::kObjectName).add_component<kit::NpcRegistry>();
  }
  void TearDown() override { engine::debug_log().set_capture(false); }

  // The player's body at p: player state, input and movement controller.
  void add_player(glm::vec3 p) {
    player = &world.create_object("Player");
    player->set_tag("Player");
    player->transform().set_position(p);
    state = &player->add_component<kit::PlayerState>();
    player->add_component<kit::InputControl>();
    walker = &player->add_component<kit::PlayerMovement>();
  }

  FakeAgent& agent(const std::string& name, std::int32_t faction, glm::vec3 p, bool listed = true) {
    engine::SceneObject& g = world.create_object(name);
    g.transform().set_position(p);
    FakeAgent& a = g.add_component<FakeAgent>();
    a.traits.factionNum = faction;
    a.registry = registry;
    if (listed) registry->add(a);
    a.calls.clear();  // its enable
    return a;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
  double now() const { return world.clock().game_time(); }
};

}  // namespace npc_test
