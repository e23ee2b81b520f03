/*
 * Each frame this places the weapon object in its parent's space. A base position is eased toward
 * the hip or aim position, depending on the player state's zoomed flag. Gun swing, landing dip and
 * walking bob are then added on top for that frame only. Swing, dip and bob come from fields that
 * other components fill in, so the placement uses whatever they last wrote. The weapon's local
 * rotation is reset here too, except while the rig shows the third-person view.
 */
#include "platform/kit/view/aiming.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/view/view_animation.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace kit {

// The table is a function-local static: built on the first call, with later calls returning the
// same object.
const engine::ClassInfo& Aiming::class_info() const {
  using A = Aiming;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<A>("Aiming")
                                            .field("weaponObj", &A::weaponObj)
                                            .field("viewAnims", &A::viewAnims)
                                            .field("bobPosition", &A::bobPosition)
                                            .field("bobAngles", &A::bobAngles)
                                            .field("sprintStrafeRoll", &A::sprintStrafeRoll)
                                            .field("walkStrafeRoll", &A::walkStrafeRoll)
                                            .field("lookRoll", &A::lookRoll)
                                            .field("slowMoLookRoll", &A::slowMoLookRoll)
                                            .field("swimLookRoll", &A::swimLookRoll)
                                            .field("rollReturnSpeed", &A::rollReturnSpeed)
                                            .field("swimRollReturnSpeed", &A::swimRollReturnSpeed)
                                            .field("hipPosition", &A::hipPosition)
                                            .field("aimPosition", &A::aimPosition)
                                            .field("aimSpeed", &A::aimSpeed)
                                            .field("swingAmount", &A::swingAmount)
                                            .field("sideSwing", &A::sideSwing)
                                            .field("raiseSwing", &A::raiseSwing)
                                            .field("jumpOffset", &A::jumpOffset)
                                            .build();
  return info;
}

void Aiming::awake() {
  // A handle that is already set wins. If no player state sits on this object either, weaponObj
  // stays empty and update does nothing.
  if (weaponObj.empty())
    if (auto* state = scene_object().get_component<PlayerState>()) weaponObj = state->weaponObj;
  if (viewAnims.empty()) viewAnims = scene_object().get_component_in_children<ViewAnimation>(true);
}

void Aiming::update() {
  engine::SceneObject* weapon = weaponObj.get();
  if (weapon == nullptr) return;
  const float dt = world().clock().dt();
  const auto* state = scene_object().get_component<PlayerState>();
  const bool aiming = state != nullptr && state->zoomed;
  const glm::vec3 rest = aiming ? aimPosition : hipPosition;
  // The first placement jumps straight to the rest position. Easing from placed_'s initial zero
  // would make the weapon glide out of the parent's origin.
  if (!has_placed_) {
    placed_ = rest;
    has_placed_ = true;
  }
  placed_ = engine::math::lerp(placed_, rest, dt * aimSpeed);
  // Swing and bob are smaller on the sight line, where they would throw the aim off.
  const float sway = aiming ? 0.25f : 1.f;
  // The offsets go onto a copy. Added to placed_ itself, they would feed into the next frame's
  // easing and pile up.
  glm::vec3 p = placed_;
  // With swingAmount 0.015, a side swing of 2 moves the weapon 0.03 m at the hip but 0.0075 m
  // while aiming.
  p.x += sideSwing * swingAmount * sway;
  // The landing dip is left out of the sway scaling, so it lowers the weapon by the same amount
  // while aiming.
  p.y += raiseSwing * swingAmount * sway + jumpOffset;
  if (const ViewAnimation* anims = viewAnims.get()) p += anims->weaponBob * sway;
  weapon->transform().set_local_position(p);
  // Seen from outside, the rig points the weapon where the camera looks; in
  // first person it sits square in the view.
  const ViewRig* rig = rig_.get(world());
  // Without a rig the view counts as first person, and the weapon gets the identity rotation.
  if (rig == nullptr || !rig->third_person_view())
    weapon->transform().set_local_rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace kit
