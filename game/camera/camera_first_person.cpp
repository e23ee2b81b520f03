// The rig's per-frame update in its order, the follow smoothing, the
// first-person view and the landing dip.

#include <algorithm>

#include "game/camera/camera_control.hpp"
#include "game/camera/camera_frame.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/math/smooth_damp.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/kit/view/view_animation.hpp"
#include "platform/kit/view/world_recenter.hpp"

namespace game {

namespace m = engine::math;

engine::Transform& CameraControl::pivot() const {
  engine::Transform* p = transform().parent();
  if (p == nullptr) throw engine::MissingReference("the camera has no view pivot");
  return *p;
}

void CameraControl::late_update() {
  const engine::Clock& c = world().clock();
  Frame f;
  f.dt = c.dt();
  f.smoothed_dt = c.smoothed_dt();
  f.now = static_cast<float>(c.game_time());
  f.time_scale = c.time_scale();
  f.since_load = static_cast<float>(c.time_since_load());
  // 0. Paused, or before the first tick of game time, the view holds still:
  // every smoothing below divides or multiplies by these.
  if (f.time_scale > 0.f && f.dt > 0.f && f.smoothed_dt > 0.f && f.now > 0.f) update_view(f);
  // 11. The dip's bookkeeping runs every frame; at a zero delta it changes nothing.
  landing_dip(f);
}

void CameraControl::update_view(const Frame& f) {
  // 1.
  CurrentWeaponComponent = PlayerInventoryComponent->current();
  // 2, 3.
  if (allowThirdPerson) camera_button(f);
  scope_hand_off(f);
  // 4. A camera clip that has played out leaves no angles behind.
  if (AnimatorComponent->normalized_time(0) > 0.99f) CameraAnglesAnim = glm::vec3(0.f);
  // 5, 6.
  follow(f);
  // 7. Eye height: a spring toward the controller's eye, so stance changes glide.
  kit::PlayerMovement& walker = *FPSWalkerComponent;
  dampOrg =
      m::smooth_damp(dampOrg, walker.eyeHeight, dampVelocity, walker.camDampSpeed, f.smoothed_dt);
  // 8. Stance offset, used by the third-person centre only.
  const bool zoomed = PlayerStateComponent->zoomed;
  if (walker.crouched && walker.moving)
    stancePos = offsetAmt.y * 0.5f;
  else if (walker.prone)
    stancePos = offsetAmt.y * -0.7f;
  else if (walker.swimming && zoomed)
    stancePos = offsetAmt.y * -0.3f;
  else
    stancePos = 0.f;
  stancePosAmt = m::lerp(stancePosAmt, stancePos, f.dt * 4.f);
  // 9. The eye point (first person) or the orbit's centre (third person).
  engine::Transform& body = playerObjTransform->transform();
  if (!thirdPersonActive) {
    const glm::vec2 pos_anim = ViewAnimsComponent->camPositionAnim;
    const glm::vec2 bob = AimingComponent->bobPosition;
    // The height term is along the world's vertical, whatever the body's tilt.
    camPos = tempLerpPos + body.right() * (pos_anim.x * bob.x) +
             glm::vec3(0.f, dampOrg + pos_anim.y * bob.y, 0.f);
  } else {
    camPos = tempLerpPos + body.up() * stancePosAmt;
  }
  // 10.
  if (thirdPersonActive)
    third_person_view(f);
  else
    first_person_view(f);
}

void CameraControl::follow(const Frame& f) {
  engine::Transform& body = playerObjTransform->transform();
  kit::PlayerMovement& walker = *FPSWalkerComponent;
  // 5. Follow point; a first-person lean moves the eye out sideways.
  targetPos = body.position();
  if (!thirdPersonActive) targetPos += body.right() * walker.leanOffset;
  // 6. Smoothing time: none just after a recenter or a teleport, so the view
  // does not fly across the jump; the normal lag when the body sits where
  // the kit expects it; almost none when something else carries it.
  const kit::WorldRecenter* recenter = RecenterComponent.get();
  if (recenter != nullptr && f.now < recenter->lastRecenterTime + 0.1f * f.time_scale) {
    tempLerpPos = body.position();
  } else if (f.now < movingTime + 0.75f) {
    lerpSpeedAmt = 0.f;
  } else {
    const bool detached = PlayerStateComponent->rootDetached;
    const engine::Transform* parent = body.parent();
    const engine::SceneObject* root = walker.mainObj.get();
    const bool as_expected = (detached && parent == nullptr) ||
                             (!detached && root != nullptr && parent == &root->transform());
    lerpSpeedAmt = m::move_towards(lerpSpeedAmt, as_expected ? camSmoothSpeed : 0.01f, f.dt);
  }
  tempLerpPos = m::smooth_damp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, f.smoothed_dt);
}

void CameraControl::first_person_view(const Frame& f) {
  // 1. The first frame back from third person puts the look where the orbit was.
  if (tpState) leave_third_person(f);
  // 2.
  pivot().set_position(camPos);
  engine::Transform& cam = mainCameraTransform->transform();
  cam.set_position(camPos);
  // 3.
  kit::MouseLook& look = *MouseLookComponent;
  look.thirdPerson = false;
  // 4. Just after a load the roll settles fast, whatever the kit says.
  kit::Aiming& aim = *AimingComponent;
  if (f.since_load < 1.f)
    returnSpeedAmt = 32.f;
  else
    returnSpeedAmt = viewUnderwater ? aim.swimRollReturnSpeed : aim.rollReturnSpeed;
  // 5. Roll factors. The look roll only shows in slow motion or under water
  // while sprinting is off; sprinting it is slow motion alone.
  kit::PlayerMovement& walker = *FPSWalkerComponent;
  if (walker.sprintActive) {
    rollAmt = aim.sprintStrafeRoll;
    lookRollAmt = (1.f - f.time_scale) * -1000.f * aim.slowMoLookRoll;
  } else {
    rollAmt = aim.walkStrafeRoll;
    if (viewUnderwater)
      lookRollAmt = aim.swimLookRoll * -100.f;
    else if (f.time_scale < 1.f)
      lookRollAmt = (1.f - f.time_scale) * -500.f * aim.slowMoLookRoll;
    else
      lookRollAmt = aim.lookRoll * -100.f;
  }
  // 6. Pull back toward level; the terms below push again, so a steady lean
  // or strafe settles at a fixed angle.
  engine::Transform& self = transform();
  self.set_local_rotation(
      m::slerp(self.local_rotation(), m::identity_rotation(), f.dt * returnSpeedAmt));
  // 7.
  deltaAmt = std::clamp(f.dt, 0.f, 1.f) * 75.f;
  // 8. This frame's angle terms: A the walk animation, B the kit's bob
  // amounts, C the camera clips' angles.
  const glm::vec3 e = m::to_euler(cam.local_rotation());
  const glm::vec3 a = ViewAnimsComponent->camAngleAnim;
  const glm::vec3 b = aim.bobAngles;
  const glm::vec3 c = CameraAnglesAnim;
  const float d = f.dt, r = returnSpeedAmt;
  const float pitch = e.x - a.y * b.y * deltaAmt + deltaAmt * c.x;
  const float yaw = e.y - a.x * b.x * deltaAmt + deltaAmt * c.y;
  const float roll = e.z - a.z * b.z * deltaAmt + deltaAmt * c.z - 3.f * walker.leanAmt * d * r -
                     walker.inputX * rollAmt * d * r - aim.sideSwing * lookRollAmt * d * r;
  // 9.
  tempCamAngles = m::from_euler(pitch, yaw, roll);
  self.set_local_rotation(tempCamAngles);
}

void CameraControl::landing_dip(const Frame& f) {
  kit::PlayerMovement& walker = *FPSWalkerComponent;
  // 1. Grounded latch: a dip starts on the first grounded frame after a jump
  // or a real fall; a short drop off a ledge keeps the latch set.
  const bool airborne = walker.fallingDistance >= 1.25f || walker.jumping;
  if (!airborne && !landState) {
    landStartTime = f.now;
    landState = true;
  } else if (airborne && landState && landStartTime + landTime < f.now) {
    landState = false;
  }
  // 2. Down for the first half, back up for the second; each frame moves at
  // most 0.1 x landAmt so a long frame cannot throw it.
  if (f.now < landStartTime + landTime) {
    const float step = landAmt * std::min(0.1f, f.dt);
    if (f.now <= landStartTime + landTime * 0.5f)
      landValue -= step;
    else
      landValue += step;
  } else {
    landValue = 0.f;
  }
  // 3. Aiming, the weapon dips a third as far.
  gunDown = landValue * (PlayerStateComponent->zoomed ? 0.1f : 0.3f);
  // 4. Not right after a teleport (or the level's start).
  AimingComponent->jumpOffset = movingTime + 0.75f < f.now ? gunDown : 0.f;
}

}  // namespace game
