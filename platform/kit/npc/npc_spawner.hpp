#pragma once
// The NPC spawner: creates NPCs from a template at its own position and
// rotation and sets them going. Spawn() makes one; with maxNpcs above 0 it
// also spawns by itself every spawnDelay seconds while fewer than maxNpcs of
// its NPCs live.
//
// Each spawn, in this order: copy the template; the agent's spawner := this,
// spawned := true, huntPlayer := true when this spawner hunts, patrol route
// and first waypoint := this spawner's; standWatch and walkOnPatrol cleared;
// the copy is activated and its SpawnNPC started; then GoToPosition(p, true)
// with p the player's position for hunters, else the position of the group's
// waypoint at index firstWaypoint counted from zero.

#include <cstdint>
#include <vector>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class NpcAgent;
class WaypointGroup;

class NpcSpawner final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> NPCPrefab;  // the template, kept inactive
  bool huntPlayer = false;                        // spawned NPCs hunt the player
  engine::Handle<WaypointGroup> waypointGroup;    // copied into each NPC's patrol route
  std::int32_t firstWaypoint = 1;                 // copied into each NPC
  // The player's body, where hunters are sent. Filled from the object tagged
  // "Player" when it is empty at a spawn.
  engine::Handle<engine::SceneObject> playerObj;
  std::int32_t maxNpcs = 0;  // 0: spawns only when asked
  float spawnDelay = 5.f;    // s of game time between automatic spawns

  const engine::ClassInfo& class_info() const override;

  // One NPC, as above. nullptr when there is no template or it carries no agent.
  engine::SceneObject* Spawn();
  // The operation a button or script calls.
  void SpawnNPC() { Spawn(); }
  // Forgets a spawned NPC (its death); the count of live NPCs drops.
  void remove(NpcAgent& agent);
  // NPCs of this spawner still listed and alive.
  std::int32_t live_count() const;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  void SpawnTick();
  engine::SceneObject* player_body();

  std::vector<engine::Handle<engine::SceneObject>> spawned_;  // in spawn order
};

}  // namespace kit
