/*
 * Lets tests watch what the kit asks of an NPC without any real behaviour behind it. Setters store
 * their value, and many also append a line to calls, so a test can check both the final state and
 * the order of requests. Getters hand the stored fields back, which means a flag set by the kit is
 * seen by its next query. Movement and spawning are only logged: nothing here walks, turns or
 * spawns.
 */
#pragma once
// A stand-in for the game's NPC agent: plain fields for everything the kit
// reads and writes, and a log of the calls the kit makes, in order.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/npc/npc_agent.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace npc_test {

// It is both a behaviour, so it can be a component on a scene object, and the kit's agent
// interface; npc_behaviour() links the two by returning the object itself.
class FakeAgent final : public engine::Behaviour, public kit::NpcAgent {
 public:
  kit::NpcTraits traits;
  engine::Handle<engine::SceneObject> target;
  kit::NpcAgent* targetAgent = nullptr;
  // Starts at a value no eye height would have, so a test can tell that no target was set.
  // lastVisible starts far off for the same use.
  float targetEyeHeight = -1.f;
  glm::vec3 lastVisible{-99.f};
  float attackedTime = -16.f;
  bool playerAttacked = false;
  engine::Handle<kit::NpcSpawner> spawner;
  bool spawned = false;
  engine::Handle<kit::WaypointGroup> patrolRoute;
  std::int32_t firstWaypoint = 1;
  bool standWatch = true;
  bool walkOnPatrol = true;
  engine::Handle<kit::NpcRegistry> registry;
  engine::Handle<engine::AudioSourceComponent> vocal;
  std::vector<std::string> calls;  // in order, with the values given

  const engine::ClassInfo& class_info() const override {
    // Built once on the first call and shared by all instances. Only the handle fields are
    // registered.
    static const engine::ClassInfo info = engine::ClassInfoBuilder<FakeAgent>("FakeAgent")
                                              .field("spawner", &FakeAgent::spawner)
                                              .field("patrolRoute", &FakeAgent::patrolRoute)
                                              .field("registry", &FakeAgent::registry)
                                              .field("vocal", &FakeAgent::vocal)
                                              .build();
    return info;
  }

  engine::Behaviour& npc_behaviour() override { return *this; }
  kit::NpcTraits npc_traits() const override { return traits; }
  engine::SceneObject* npc_target() const override { return target.get(); }
  // Clears targetAgent, so a player target never keeps the NPC from an earlier one. In
  // set_target_npc both fields are set together.
  void set_target_player(engine::SceneObject& body, float eye) override {
    target = &body;
    targetAgent = nullptr;
    targetEyeHeight = eye;
    calls.push_back("target player");
  }
  void set_target_npc(kit::NpcAgent& other, float eye) override {
    target = &other.npc_behaviour().scene_object();
    targetAgent = &other;
    targetEyeHeight = eye;
    calls.push_back("target " + target->name());
  }
  void set_last_visible_target_position(glm::vec3 p) override { lastVisible = p; }
  void set_attacked_time(float t) override { attackedTime = t; }
  void set_player_attacked(bool on) override { playerAttacked = on; }
  // Written into traits rather than a field of its own, so the next npc_traits() call reports it.
  // The hunt, follow, lead and followed setters work the same way.
  void set_damaged(bool on) override { traits.damaged = on; }
  void set_spawner(kit::NpcSpawner* s) override {
    spawner = s;
    calls.push_back("spawner");
  }
  void set_spawned(bool on) override {
    spawned = on;
    calls.push_back("spawned");
  }
  void set_hunt_player(bool on) override {
    traits.huntPlayer = on;
    calls.push_back("huntPlayer");
  }
  void set_patrol_route(kit::WaypointGroup* group, std::int32_t first) override {
    patrolRoute = group;
    firstWaypoint = first;
    calls.push_back("patrolRoute " + std::to_string(first));
  }
  void set_stand_watch(bool on) override {
    standWatch = on;
    calls.push_back("standWatch");
  }
  void set_walk_on_patrol(bool on) override {
    walkOnPatrol = on;
    calls.push_back("walkOnPatrol");
  }
  void set_follow_player(bool on) override {
    traits.followPlayer = on;
    calls.push_back(on ? "follow" : "unfollow");
  }
  void set_lead_player(bool on) override { traits.leadPlayer = on; }
  void set_followed(bool on) override { traits.followed = on; }
  void play_move_answer() override { calls.push_back("answer"); }
  // Logs the call, then waits 1000 s so the routine is still running for as long as a normal test
  // lasts.
  engine::Routine SpawnNPC() override {
    calls.push_back("SpawnNPC");
    co_await engine::wait_seconds(1000.f);
  }
  void GoToPosition(glm::vec3 p, bool run) override {
    // The casts drop the fraction toward zero, so x = 3.9, z = -0.5 at a walk is logged as "go 3,0
    // walk". Height is left out.
    calls.push_back("go " + std::to_string(static_cast<int>(p.x)) + "," +
                    std::to_string(static_cast<int>(p.z)) + (run ? " run" : " walk"));
  }
  // Only the point is logged; the other three arguments are ignored. The long wait keeps the turn
  // from finishing by itself.
  engine::Routine RotateTowards(glm::vec3 p, float, float, bool) override {
    calls.push_back("turn " + std::to_string(static_cast<int>(p.x)) + "," +
                    std::to_string(static_cast<int>(p.z)));
    co_await engine::wait_seconds(1000.f);
  }
  engine::AudioSourceComponent* npc_vocal_source() const override { return vocal.get(); }
  kit::NpcRegistry* npc_registry() const override { return registry.get(); }
  kit::NpcSpawner* npc_spawner() const override { return spawner.get(); }

 protected:
  // The text depends on spawned at the moment of enabling, so the log shows whether set_spawned
  // came before the object was switched on.
  void on_enable() override { calls.push_back(spawned ? "enable spawned" : "enable"); }
};

}  // namespace npc_test
