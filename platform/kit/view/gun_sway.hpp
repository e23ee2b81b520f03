#pragma once
// The weapon lags behind the view: looking right swings it left, looking up
// drops it. The swing goes to the aiming component, which moves the weapon,
// and the camera rig rolls the view by the side swing. The rig disables this
// component in third person and zeroes the swing on the way back.
//
// Sits on the weapon object; finds the input state and aiming component on
// the player's body (the object tagged "Player") at awake when left empty.

#include "platform/engine/core/behaviour.hpp"

namespace kit {

class Aiming;
class InputControl;

class GunSway final : public engine::Behaviour {
 public:
  engine::Handle<InputControl> inputControl;
  engine::Handle<Aiming> aiming;

  float swayAmount = 1.f;  // units of swing per unit of look motion
  float maxSway = 2.f;     // units of swing at most, either way
  float swaySpeed = 8.f;   // 1/s toward the wanted swing

  float localSide = 0.f;   // this frame's side swing
  float localRaise = 0.f;  // this frame's raise swing

  const engine::ClassInfo& class_info() const override;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace kit
