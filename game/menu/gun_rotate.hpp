#pragma once
// Sets its object's rigid body spinning in a random direction when it starts: the angular
// velocity becomes a random point inside the unit sphere, in radians per second (so at
// most one radian per second), and the physics phase carries the spin from then on. An
// object without a rigid body ends the start-up call there.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class GunRotate : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
};

}  // namespace game
