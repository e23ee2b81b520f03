#pragma once
// An NPC's health in the kit: hits take hit points, and at 0 the character
// dies either as a ragdoll (a kill the game counts) or by swapping its body
// for a dead model (no kill). The game's and the animal agent's parts are
// plain callbacks.

#include <functional>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class CharacterHealth final : public engine::Behaviour {
 public:
  float hitPoints = 100.f;
  bool ragdoll = true;                            // dies as a ragdoll; else swaps to deadModel
  engine::Handle<engine::SceneObject> deadModel;  // template copied where the character dies
  float removeBodyDelay = 10.f;                   // seconds a ragdoll body stays before removal

  // A ragdoll death, right after the "Die" line and before the rest of the
  // death handling. Set by the level scene to count the kill.
  std::function<void()> on_ragdoll_kill;
  // Every hit while alive, before the hit points drop, with who hit and
  // whether it was the player. The animal agent turns on its attacker here
  // (and leaves friendly fire alone when it ignores it).
  std::function<void(engine::SceneObject& attacker, bool from_player)> on_attacked;
  // Either death path, before the body is dealt with: the owner stops its
  // sounds, routines and navigation and leaves its registry.
  std::function<void()> on_death;

  const engine::ClassInfo& class_info() const override;

  // Takes hp (negative counts as 0) while alive; dies at 0 or below. The
  // attacker may be null (an unknown cause); a player attacker is the object
  // carrying the player state, or one below it.
  void apply_damage(float hp, engine::SceneObject* attacker = nullptr);

  bool dead() const { return dead_; }

 private:
  void die();
  void RemoveBody();

  bool dead_ = false;
};

}  // namespace kit
