#pragma once
// The weapon's place in the view: it holds the weapon object out at the hip,
// draws it in to the centre while aiming, swings it with the gun sway, bobs it
// with the walking animation and lowers it by the rig's landing dip. It also
// carries the view's bob and roll amounts that the camera rig reads.
//
// Sits on the player's body object; finds the weapon object through the
// player state and the walking animation on the view pivot at awake when
// left empty. It owns the weapon object's local pose in first person; in
// third person the camera rig turns the weapon.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace kit {

class PlayerState;
class ViewAnimation;

class Aiming final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> weaponObj;  // from the player state when empty
  engine::Handle<ViewAnimation> viewAnims;        // on the view pivot below the body

  // ---- View bob and roll, read by the camera rig ----
  glm::vec2 bobPosition{0.03f, 0.04f};  // m of view per unit of the walk animation: x side, y up
  // Degrees per unit of the walk animation, per 1/75 s; the rig's roll
  // return damps them to a fraction of a degree at the walk's pace.
  glm::vec3 bobAngles{0.04f, 0.07f, 0.08f};
  // Steady roll in degrees per unit of strafe input.
  float sprintStrafeRoll = 2.f;
  float walkStrafeRoll = 1.5f;
  // Roll per unit of side swing: x -100 at normal speed and under water,
  // x -500 x (1 - time scale) in slow motion.
  float lookRoll = 0.01f;
  float slowMoLookRoll = 0.01f;
  float swimLookRoll = 0.02f;
  float rollReturnSpeed = 6.f;      // 1/s: how fast the view's roll levels
  float swimRollReturnSpeed = 2.f;  // 1/s, under water: the view drifts

  // ---- Weapon placement ----
  glm::vec3 hipPosition{0.22f, -0.22f, 0.45f};  // m, the weapon object under the view pivot
  glm::vec3 aimPosition{0.f, -0.12f, 0.35f};    // m, while aiming: on the sight line
  float aimSpeed = 10.f;                        // 1/s toward the hip or aim position
  float swingAmount = 0.015f;                   // m of weapon per unit of swing

  // ---- Written by others each frame ----
  float sideSwing = 0.f;   // gun sway: the weapon's lag sideways, units of swing
  float raiseSwing = 0.f;  // gun sway: the weapon's lag up and down
  float jumpOffset = 0.f;  // m added to the weapon's height: the rig's landing dip, <= 0

  const engine::ClassInfo& class_info() const override;

 protected:
  void awake() override;
  void update() override;

 private:
  glm::vec3 placed_{0.f};  // m, the weapon's smoothed local position between hip and aim
  bool has_placed_ = false;
  ViewRigRef rig_;
};

}  // namespace kit
