#pragma once
// The death fall of a carcass: the body tips over onto its side about the
// edge it lands on, speeding up as it goes, and comes to rest lying flat.
// Runs on game time from the moment the carcass is shown, so a paused game
// holds it mid-fall.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class DeathFall final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> pivot;  // turns about +Z; at the edge the body lands on
  float duration = 0.7f;                      // seconds from upright to lying
  float angle = 90.f;                         // degrees of the final roll

  // Roll in degrees after `t` seconds: 0 at the start, `angle` from
  // `duration` on, falling faster as it tips (as a toppling body does).
  static float roll_at(float t, float duration, float angle);

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void update() override;

 private:
  double started_ = 0.0;
};

}  // namespace game
