#pragma once
// The walking and running bob of the view and the weapon: a cycle that runs
// with the body's ground speed, faster and deeper sprinting, shallower
// crouched or prone, and stops in the air and under water. The camera rig
// scales the view terms by the aiming component's bob amounts; the aiming
// component moves the weapon by weaponBob.
//
// Sits on the view pivot; finds the movement controller on its parent at
// awake when left empty. Counts scaled time.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"

namespace kit {

class PlayerMovement;

class ViewAnimation final : public engine::Behaviour {
 public:
  engine::Handle<PlayerMovement> movement;

  float walkBobSpeed = 1.8f;      // cycles per second at walking speed
  float sprintBobSpeed = 2.6f;    // cycles per second sprinting
  float sprintBobScale = 1.6f;    // depth sprinting, against walking
  float crouchBobScale = 0.5f;    // depth crouched or prone
  float weaponBobAmount = 0.01f;  // m of weapon per unit of the cycle
  float settleSpeed = 6.f;        // 1/s toward the cycle's depth (in and out of a walk)

  // ---- Written every running frame, each term within [-1, 1] x depth ----
  glm::vec2 camPositionAnim{0.f};  // x side, y up
  glm::vec3 camAngleAnim{0.f};     // x yaw, y pitch, z roll (units of the aiming bob angles)
  glm::vec3 weaponBob{0.f};        // m, weapon local offset

  const engine::ClassInfo& class_info() const override;

 protected:
  void awake() override;
  void update() override;

 private:
  float phase_ = 0.f;  // radians of the cycle
  float depth_ = 0.f;  // 0 standing still .. sprint depth
};

}  // namespace kit
