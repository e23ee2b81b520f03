#pragma once
// The NPC attack component: one strike at the agent's current target per
// Fire(), when the target is within this component's range. A strike on the
// player goes through the player state (so its health hook and death follow);
// a strike on an NPC goes through that NPC's character health, with this NPC
// as the attacker.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class NpcAttack final : public engine::Behaviour {
 public:
  float range = 2.5f;    // m from this NPC's position to the target's position
  float damage = 10.f;   // hit points one strike takes
  float minDelay = 0.f;  // s of game time between strikes at least; 0 for no limit

  const engine::ClassInfo& class_info() const override;

  // Strikes once; true when a strike landed (a target within range with a
  // player state or a character health to take it).
  bool fire();
  void Fire() { fire(); }

 private:
  double last_strike_ = -16.0;
};

}  // namespace kit
