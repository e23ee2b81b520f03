#pragma once
// What the kit's NPC components (registry, spawner, attack, health, move
// triggers) need of an NPC's agent behaviour. The agent lives in the game; it
// derives from its engine::Behaviour and from this interface, so the kit
// reaches it without knowing its class.
//
// Reads come as one snapshot (NpcTraits); writes go through the setters,
// each of which sets exactly the agent fields its name says and nothing more.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/counted.hpp"
#include "platform/engine/core/routine.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class AudioSourceComponent;
}

namespace kit {

class NpcRegistry;
class NpcSpawner;
class WaypointGroup;

// A faction number: 1 the player's side; 2 and 3 hostile sides. It counts its
// changes, so that the registry can keep every agent's faction at hand and
// fetch them again only after one changed.
using Faction = engine::Counted<std::int32_t>;

// The agent's fields that the kit reads, at the moment of asking.
struct NpcTraits {
  Faction factionNum = 1;
  float eyeHeight = 0.4f;      // m above the agent's position
  float sneakRangeMod = 0.4f;  // range factor against a crouching player
  bool huntPlayer = false;
  bool heardPlayer = false;
  bool damaged = false;  // already turned against an attacker
  bool ignoreFriendlyFire = false;
  bool playerIsBehind = false;  // the last sight test put the player in the rear blind zone
  bool followPlayer = false;
  bool orderedMove = false;
  bool leadPlayer = false;
  bool followed = false;
};

// Two factions are enemies when both are among 1, 2 and 3 and differ.
constexpr bool factions_hostile(std::int32_t a, std::int32_t b) {
  const bool a_known = a >= 1 && a <= 3;
  const bool b_known = b >= 1 && b <= 3;
  return a_known && b_known && a != b;
}

class NpcAgent {
 public:
  virtual ~NpcAgent() = default;

  // The behaviour that is this agent (its object, transform, enabled flag).
  virtual engine::Behaviour& npc_behaviour() = 0;
  const engine::Behaviour& npc_behaviour() const {
    return const_cast<NpcAgent*>(this)->npc_behaviour();
  }

  virtual NpcTraits npc_traits() const = 0;
  // The faction alone, as npc_traits().factionNum: the registry's searches turn
  // most entries away by it, and an agent can answer it without gathering the rest.
  // It must be held in a Faction, which counts its changes: the registry reads it
  // again only when the count has moved.
  virtual std::int32_t npc_faction() const { return npc_traits().factionNum; }

  // ---- Target (written by the registry's search and by the health) ----
  // The current target's object (the player's body, the lean point or
  // another NPC), or nullptr.
  virtual engine::SceneObject* npc_target() const = 0;
  // target := the player's body; the NPC target reference := none;
  // targetEyeHeight := eye_height.
  virtual void set_target_player(engine::SceneObject& body, float eye_height) = 0;
  // target := other's transform; the NPC target reference := other;
  // targetEyeHeight := eye_height.
  virtual void set_target_npc(NpcAgent& other, float eye_height) = 0;
  virtual void set_last_visible_target_position(glm::vec3 p) = 0;

  // ---- Hits (written by the character health) ----
  virtual void set_attacked_time(float t) = 0;
  virtual void set_player_attacked(bool on) = 0;
  virtual void set_damaged(bool on) = 0;

  // ---- Spawning (written by the spawner, in the order it calls them) ----
  virtual void set_spawner(NpcSpawner* spawner) = 0;
  virtual void set_spawned(bool on) = 0;
  virtual void set_hunt_player(bool on) = 0;
  virtual void set_patrol_route(WaypointGroup* group, std::int32_t first_waypoint) = 0;
  virtual void set_stand_watch(bool on) = 0;
  virtual void set_walk_on_patrol(bool on) = 0;

  // ---- Following and moving (registry order, move triggers) ----
  virtual void set_follow_player(bool on) = 0;
  virtual void set_lead_player(bool on) = 0;
  virtual void set_followed(bool on) = 0;
  // Plays one of the agent's move-order answers (its moveToFx clips).
  virtual void play_move_answer() = 0;

  // ---- The agent's own operations ----
  virtual engine::Routine SpawnNPC() = 0;
  virtual void GoToPosition(glm::vec3 position, bool runToPos) = 0;
  virtual engine::Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                                        bool attacking) = 0;

  // ---- What the health stops on death ----
  virtual engine::AudioSourceComponent* npc_vocal_source() const = 0;
  virtual NpcRegistry* npc_registry() const = 0;
  virtual NpcSpawner* npc_spawner() const = 0;
};

// The agent among the components of `object`, or nullptr.
NpcAgent* find_npc_agent(const engine::SceneObject& object);
// The agent on `object` or its nearest parent that has one, or nullptr.
NpcAgent* find_npc_agent_in_parent(const engine::SceneObject& object);

}  // namespace kit
