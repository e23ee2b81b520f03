#pragma once
// A body of water: a trigger volume in which the player swims. Entering sets
// the movement controller's swimming flag and tells the camera rig the view
// is under water; leaving clears both.
//
// Sits on an object with a trigger collider. Only the player's body (the
// object with the movement controller) counts.

#include "platform/engine/core/behaviour.hpp"

namespace kit {

class WaterZone final : public engine::Behaviour {
 public:
  bool underwaterView = true;  // the view counts as under water while inside

  const engine::ClassInfo& class_info() const override;

  // Bodies inside now.
  int inside() const { return inside_; }

 protected:
  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  int inside_ = 0;
};

}  // namespace kit
