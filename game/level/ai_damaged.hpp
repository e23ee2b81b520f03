#pragma once
// The hit handler on an animal: counts hits down, and on the killing hit
// leaves a carcass copy where the animal stood, counts the kill with the level
// controller and removes the animal. It must sit on the very object whose
// collider the weapon hits.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class Ai_Damaged final : public engine::Behaviour {
 public:
  bool Im_Hit = false;                            // raised on every hit; nothing reads it
  float Damage = 0.f;                             // health taken by one hit, whatever weapon hit
  float My_Health = 0.f;                          // dies when a hit brings it to 0 or below
  engine::Handle<engine::SceneObject> Dead_Dear;  // carcass template, carrying bodyRemoving

  const engine::ClassInfo& class_info() const override;

  // One hit.
  void Get_Damage();

  // An animal that also carries the kit's character health can be killed by
  // either route: the first to reach the kill claims it and the other counts
  // nothing, so each animal is counted and paid once.
  bool claim_kill();
  bool kill_claimed() const { return kill_claimed_; }

 protected:
  // Takes over the ragdoll kill report of the character health beside it.
  void awake() override;

 private:
  bool kill_claimed_ = false;
};

}  // namespace game
