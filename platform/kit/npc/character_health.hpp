#pragma once
// A character's health in the kit (an NPC's): hits take hit points, and at 0
// the character dies either as a ragdoll (a kill the game counts) or by
// swapping its body for a dead model (no kill).
//
// On an NPC with an agent (NpcAgent on the same object), every hit while it
// lives stamps the agent's attackedTime, and while the agent is not yet
// `damaged` and not a hunter the hit turns it against the attacker once: the
// player (unless it ignores friendly fire) or an NPC of another faction. A
// hit from the player while the player stands in the agent's rear blind zone
// takes behindDamageFactor times the hit points. On death the agent's vocal
// source stops, it leaves its registry and its spawner, its navigation agent
// stops and all its routines end. Either way the character's animation state
// machines (on it and below it) are told it died, so they play their fall.

#include <functional>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/player/damageable.hpp"

namespace kit {

// Raises the int "Dead" on every animation state machine on `body` and below it
// whose controller has one (inactive parts included): the kit's own word for a
// death, beside the agent's "AnimState" and "Attack", which it leaves alone.
void play_death(engine::SceneObject& body);

class CharacterHealth final : public engine::Behaviour, public Damageable {
 public:
  float hitPoints = 100.f;
  bool ragdoll = true;                            // dies as a ragdoll; else swaps to deadModel
  engine::Handle<engine::SceneObject> deadModel;  // template copied where the character dies
  float removeBodyDelay = 10.f;                   // seconds a ragdoll body stays before removal
  float behindDamageFactor = 1.5f;  // x hit points of a player's hit from the blind zone

  // A ragdoll death, right after the "Die" line and before the rest of the
  // death handling. Set by the level scene to count the kill.
  std::function<void()> on_ragdoll_kill;
  // Every hit while alive, before the hit points drop, with who hit and
  // whether it was the player.
  std::function<void(engine::SceneObject& attacker, bool from_player)> on_attacked;
  // Either death path, after the agent was stopped and before the body is
  // dealt with.
  std::function<void()> on_death;

  const engine::ClassInfo& class_info() const override;

  // Takes hp (negative counts as 0) while alive; dies at 0 or below. The
  // attacker may be null (an unknown cause); a player attacker is the object
  // carrying the player state, or one below it.
  void apply_damage(float hp, engine::SceneObject* attacker = nullptr) override;

  bool dead() const { return dead_; }

 private:
  void react_to(engine::SceneObject& attacker, bool from_player);
  void stop_agent();
  void die();
  void RemoveBody();

  bool dead_ = false;
};

}  // namespace kit
