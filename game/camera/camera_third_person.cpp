// The rig's third-person side: the camera button, the scope hand-off, the
// orbit with its wall test and zooms, and the way back to first person.

#include <algorithm>

#include "game/camera/camera_control.hpp"
#include "game/camera/camera_frame.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/angles.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/math/smooth_damp.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/body_model.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/touch/names.hpp"
#include "platform/touch/virtual_input.hpp"

namespace game {

namespace m = engine::math;

float CameraControl::ClampAngle(float angle, float min, float max) {
  return m::clamp_angle(angle, min, max);
}

float CameraControl::AdjustLineOfSight(glm::vec3 target, glm::vec3 dir) {
  auto& physics = world().system<engine::PhysicsSystem>();
  const auto hit = physics.sphere_cast(target, sphereSizeTpCol, dir, zoomDistance,
                                       static_cast<std::uint32_t>(clipMask));
  if (!hit) return 0.f;
  // Pickups and what is marked so never push the camera in.
  const engine::SceneObject* object = hit->object.get();
  if (object != nullptr && (object->tag() == "Usable" || object->tag() == "NoHitMark")) return 0.f;
  return hit->distance - zoomDistance + rayTestPadding;
}

void CameraControl::camera_button(const Frame& f) {
  const kit::InputControl& in = *InputComponent;
  // 1. A press in first person switches at once and is consumed; one in
  // third person waits to see whether it is a tap or a hold.
  if (in.toggleCameraPress) {
    tpPressTime = f.now;
    tpPressState = false;
    if (!thirdPersonActive) {
      tpPressState = true;
      thirdPersonActive = true;
    }
  }
  if (!in.toggleCameraHold) {
    // 2. Released within about 30 frames: a tap. The window is counted in
    // frames of the current frame time, not seconds.
    if (f.now < tpPressTime + f.dt * 30.f && !tpPressState) {
      if (!thirdPersonActive)
        thirdPersonActive = true;
      else if (allowFirstPerson && !tpSwitching)
        tpSwitching = true;
    }
    rotating = false;
    if (idleRotating) rotated = false;
    tpPressState = true;
  } else if (f.now > tpPressTime + 0.2f && !PlayerStateComponent->zoomed) {
    // 3. Held: orbit freely while it stays down.
    rotating = true;
  }
}

void CameraControl::scope_hand_off(const Frame& f) {
  const kit::Weapon& weapon = *CurrentWeaponComponent;
  if (!weapon.scopeForcesFirstPerson) {
    tpScopeState = false;
    return;
  }
  const bool zoomed = PlayerStateComponent->zoomed;
  if (zoomed && thirdPersonActive &&
      PlayerInventoryComponent->switchTime + weapon.readyTime < f.now) {
    thirdPersonActive = false;
    tpScopeState = true;
  }
  if (tpScopeState && !zoomed) {
    tpScopeState = false;
    thirdPersonActive = true;
  }
}

void CameraControl::enter_third_person(const Frame& f) {
  kit::MouseLook& look = *MouseLookComponent;
  const glm::quat pivot_rotation = pivot().rotation();
  look.playerMovedTime = f.now;
  look.horizontal = m::to_euler(pivot_rotation).y;
  camRotation = pivot_rotation;
  currentDistance = 0.f;
  // Start just in front of the switch distance and pull back out.
  zoomDistance = maxZoom * 0.65f;
  smoothedDistance = tpModeSwitchZoomDist - (FPSWalkerComponent->sprintActive ? 0.35f : 0.2f);
  SwayComponent->set_enabled(false);
  tpState = true;
}

void CameraControl::leave_third_person(const Frame& f) {
  kit::MouseLook& look = *MouseLookComponent;
  look.playerMovedTime = f.now;
  look.set_enabled(false);
  // The first-person view looks where the orbit looked.
  engine::Transform& p = pivot();
  p.set_rotation(m::from_euler(-vertical, horizontal, 0.f));
  mainCameraTransform->transform().set_rotation(p.rotation());
  look.set_enabled(true);
  look.horizontal = horizontal;
  look.vertical = vertical;
  look.horizontalDelta = 0.f;
  look.recoilY = 0.f;
  look.recoilX = 0.f;
  look.xRotation = look.yRotation = look.baseRotation = m::from_euler(0.f, 0.f, 0.f);
  kit::GunSway& sway = *SwayComponent;
  sway.set_enabled(true);
  sway.localRaise = 0.f;
  sway.localSide = 0.f;
  tpState = false;
}

void CameraControl::third_person_view(const Frame& f) {
  // 1.
  if (!tpState) enter_third_person(f);
  // 2. The weapon points where the camera looks, so shots go to the centre.
  engine::Transform& cam = mainCameraTransform->transform();
  weaponObj->transform().set_rotation(cam.rotation());
  // 3.
  kit::MouseLook& look = *MouseLookComponent;
  look.thirdPerson = true;
  // 4. Yaw keeps the remainder's sign rather than wrapping to [0, 360).
  horizontal = look.horizontal;
  vertical = look.vertical + look.recoilY;
  vertical = ClampAngle(vertical, verticalMin, verticalMax);
  horizontal = ClampAngle(horizontal, -360.f, 360.f);
  // 5.
  smoothedDistance = m::lerp(smoothedDistance, zoomDistance, f.smoothed_dt * 9.f);
  // 6.
  engine::Transform& body = playerObjTransform->transform();
  targetPos2 = camPos + body.up() * (offsetAmt.y * 1.25f);
  // 7. Dividing by the time scale keeps the orbit's pace real-time in slow motion.
  camRotation = m::slerp(camRotation, m::from_euler(-vertical, horizontal, 0.f),
                         f.smoothed_dt * 0.35f * 60.f / f.time_scale);
  // 8. Backward and, for a positive offset, to the left; times the distance
  // the sideways part is offsetAmt.x at any zoom.
  if (smoothedDistance != 0.f)
    direction = camRotation * glm::vec3(-offsetAmt.x / smoothedDistance, 0.f, -1.f);
  // 9.
  orbit_distance(f);
  // 10, 11.
  engine::Transform& placed = orbit(f);
  placed.set_position(camPos + direction * (smoothedDistance + currentDistance) +
                      body.up() * offsetAmt.y);
  // 12. The sway that feeds the swing is off in third person.
  if (!FPSWalkerComponent->moving) {
    kit::Aiming& aim = *AimingComponent;
    aim.sideSwing = 0.f;
    aim.raiseSwing = 0.f;
  }
}

void CameraControl::orbit_distance(const Frame& f) {
  if (tpSwitching) {
    // The return: the offset closes in on the head, the wall correction
    // lets go, and at the switch distance the view is first person again.
    offsetAmt.x = m::lerp(offsetAmt.x, 0.f, f.smoothed_dt * 6.f);
    offsetAmt.y = m::lerp(offsetAmt.y, fpZoomHeadHeight, f.smoothed_dt * 6.f);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = m::smooth_damp(currentDistance, 0.f, distanceVelocity, 0.075f, f.dt);
    if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
      smoothedDistance = targetDistance = currentDistance = zoomDistance = 0.f;
      if (kit::BodyModel* model = BodyModelComponent.get()) model->tpSwitchTime = f.now;
      thirdPersonActive = false;
      tpSwitching = false;
    }
    return;
  }
  // A wall pulls the camera in at once (never more than 0.5 above the new
  // wall distance) and lets it out smoothly.
  targetDistance = AdjustLineOfSight(targetPos2, direction);
  currentDistance = std::min(targetDistance + 0.5f, m::smooth_damp(currentDistance, targetDistance,
                                                                   distanceVelocity, 0.15f, f.dt));
  offsetAmt.x = m::lerp(offsetAmt.x, offset.x, f.smoothed_dt * 6.f);
  offsetAmt.y = m::lerp(offsetAmt.y, offset.y, f.smoothed_dt * 6.f);
  const kit::Weapon& weapon = *CurrentWeaponComponent;
  if (PlayerStateComponent->zoomed) {
    // Aiming: close in once the weapon is ready, keep the distance to go back to.
    if (!zoomState) {
      zoomState = true;
      previousZoomDist = zoomDistance;
    }
    if (PlayerInventoryComponent->switchTime + weapon.readyTime < f.now &&
        weapon.meleeSwingDelay == 0.f)
      zoomDistance = minZoom;
  } else {
    if (zoomState) {
      zoomState = false;
      zoomDistance = previousZoomDist;
    }
    if (rotating) {
      const float wheel = world().input().touch().axis(touch::names::mouse_scroll_wheel);
      zoomDistance = std::clamp(zoomDistance + wheel * -5.f, minZoom, maxZoom);
    }
  }
}

engine::Transform& CameraControl::orbit(const Frame& f) {
  const kit::InputControl& in = *InputComponent;
  const kit::Weapon& weapon = *CurrentWeaponComponent;
  engine::Transform& cam = mainCameraTransform->transform();
  engine::Transform& p = pivot();
  kit::MouseLook& look = *MouseLookComponent;
  // A still, idle player gets a view that looks around without turning the body.
  const bool idle = in.moveX == 0.f && in.moveY == 0.f && !in.fireHold && !in.grenadeHold &&
                    !in.meleePress && !(weapon.releaseTimer + 0.1f > f.now) &&
                    !PlayerInventoryComponent->offhandThrowActive && !constantLooking &&
                    !PlayerStateComponent->zoomed;
  if (rotating || idle) {
    if (angleState) {
      p.set_rotation(cam.rotation());
      angleState = false;
    }
    if (rotating && (in.moveX != 0.f || in.moveY != 0.f)) {
      rotated = true;
      idleRotating = false;
    } else {
      idleRotating = true;
    }
    look.idleRotate = true;
    cam.set_rotation(camRotation);
    return cam;
  }
  if (!angleState) {
    // The body turns to where the free orbit ended up.
    if (rotated) {
      look.horizontal = m::to_euler(p.rotation()).y;
      rotated = false;
    }
    cam.set_position_and_rotation(p.position(), p.rotation());
    angleState = true;
  }
  idleRotating = false;
  look.idleRotate = false;
  p.set_rotation(camRotation);
  return p;
}

}  // namespace game
