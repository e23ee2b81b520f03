#pragma once
// The visible hunter: a low-poly figure drawn only while the camera rig shows
// the player from outside, standing, crouching and lying with the movement
// controller. It tells the rig which object is the model, and each frame
// whether the body must keep looking where the view looks (while aiming or
// firing), which stops the rig from orbiting idly. While it shows, the weapon
// object sits in its hands rather than in front of the camera.
//
// Sits on the model's own object, a child of the player's body; finds the
// movement controller and player state on its parent at awake when left empty.

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace kit {

class InputControl;
class PlayerMovement;
class PlayerState;

class BodyModel final : public engine::Behaviour {
 public:
  engine::Handle<PlayerMovement> movement;
  engine::Handle<PlayerState> playerState;
  engine::Handle<InputControl> inputControl;

  bool constantLooking = false;  // this frame: the body keeps the view's facing
  float tpSwitchTime = -16.f;    // game time (s) the view last came back to first person
  float showDelay = 0.1f;        // s after the switch back before the model hides
  // Where the figure holds the weapon object while it shows (m, in the
  // figure's own frame); the camera rig points it where the view looks.
  glm::vec3 weaponHold{0.25f, 1.25f, 0.35f};

  const engine::ClassInfo& class_info() const override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  // After the camera rig has placed the view pivot, which carries the weapon.
  void late_update() override;

 private:
  void show(bool on);
  bool shown_ = true;
  ViewRigRef rig_;
};

}  // namespace kit
