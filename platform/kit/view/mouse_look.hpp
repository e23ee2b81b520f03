#pragma once
// Looking: the look axes turn two angles, and the look turns the player's
// body about the vertical by the horizontal angle and the view pivot (this
// object) about its sideways axis by the vertical angle plus the weapon's
// recoil. It only turns: the camera rig places the pivot.
//
// Angles are in degrees; the vertical angle is positive looking up. In third
// person the rig turns the pivot itself, so the look turns only the body, and
// not even that while the view orbits idly around a still player.
//
// Sits on the view pivot, a child of the body that carries the movement
// controller and the input state; both are found at awake when left empty.
// Looking counts scaled time: at time scale 0 the view holds still.

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/core/behaviour.hpp"

namespace kit {

class InputControl;
class PlayerMovement;

class MouseLook final : public engine::Behaviour {
 public:
  engine::Handle<PlayerMovement> movement;  // on the body, this object's parent
  engine::Handle<InputControl> inputControl;

  float sensitivity = 1.f;        // degrees per unit of the look axes
  float minimumY = -85.f;         // degrees: lowest vertical angle (looking down)
  float maximumY = 85.f;          // degrees: highest vertical angle (looking up)
  float recoilReturnSpeed = 6.f;  // 1/s at which the recoil settles back to 0

  // ---- Angles and recoil (degrees) ----
  float horizontal = 0.f;       // body yaw
  float vertical = 0.f;         // pivot pitch, + up
  float horizontalDelta = 0.f;  // this frame's turn of the horizontal angle
  float recoilY = 0.f;          // vertical recoil, + up
  float recoilX = 0.f;          // horizontal recoil, + right

  // ---- Set by the camera rig ----
  bool thirdPerson = false;     // the rig turns the pivot
  bool idleRotate = false;      // the view orbits without turning the body
  float playerMovedTime = 0.f;  // game time (s) the player last moved or the view mode changed

  // The rotations last applied: yaw of the body, pitch of the pivot, and the
  // base that the body's yaw is taken from.
  glm::quat xRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat yRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat baseRotation{1.f, 0.f, 0.f, 0.f};

  const engine::ClassInfo& class_info() const override;

  // A shot's kick (degrees): the view climbs, and settles back over time.
  void add_recoil(float up, float side);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void apply();

  glm::quat applied_body_{1.f, 0.f, 0.f, 0.f};   // the body's rotation as this look left it
  glm::quat applied_pivot_{1.f, 0.f, 0.f, 0.f};  // the pivot's local rotation as left
  bool has_applied_ = false;
};

}  // namespace kit
