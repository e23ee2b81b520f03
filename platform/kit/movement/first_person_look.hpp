#pragma once
// First-person looking: the look axes turn the player's body about the
// vertical (yaw) and this object, the view pivot under the body, about its
// own sideways axis (pitch), and the pivot rides at the movement controller's
// eye height and lean offset, smoothed over the controller's camera damping
// time so crouching and standing glide.
//
// Yaw and pitch are read back from the transforms every frame rather than
// kept here, so anything else that turns the body or the pivot (a teleport
// facing a placement, a scripted aim) is simply carried on from.
//
// Sits on the view pivot, a child of the body that carries the
// PlayerMovement and the InputControl; both are found at awake when left
// empty. Looking counts scaled time: at time scale 0 the view holds still.

#include "platform/engine/core/behaviour.hpp"

namespace kit {

class InputControl;
class PlayerMovement;

class FirstPersonLook final : public engine::Behaviour {
 public:
  engine::Handle<PlayerMovement> movement;  // on the body, this object's parent
  engine::Handle<InputControl> inputControl;

  float sensitivity = 1.f;  // degrees per unit of the look axes
  float minPitch = -85.f;   // degrees; negative looks up
  float maxPitch = 85.f;    // degrees; positive looks down

  const engine::ClassInfo& class_info() const override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void turn(float look_x, float look_y);
  void follow_eye(float dt, bool snap);

  float eye_y_ = 0.f;          // m above the feet, smoothed
  float eye_velocity_ = 0.f;   // m/s, carried by the smoothing
  float lean_x_ = 0.f;         // m sideways, smoothed
  float lean_velocity_ = 0.f;  // m/s
};

}  // namespace kit
