/*
 * Look input and recoil are combined into a yaw for the parent body and a pitch for this pivot.
 * Recoil is kept apart from the look angles and added only when the rotations are built, so it can
 * fade without losing where the player was looking. Each update first adopts turns made by other
 * code, then adds input, fades the recoil and calls apply(). apply() records the resulting
 * rotations, and the next update compares against them to notice outside turns.
 */
#include "platform/kit/view/mouse_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace kit {

const engine::ClassInfo& MouseLook::class_info() const {
  using L = MouseLook;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<L>("MouseLook")
                                            .field("movement", &L::movement)
                                            .field("inputControl", &L::inputControl)
                                            .field("sensitivity", &L::sensitivity)
                                            .field("minimumY", &L::minimumY)
                                            .field("maximumY", &L::maximumY)
                                            .field("recoilReturnSpeed", &L::recoilReturnSpeed)
                                            .field("horizontal", &L::horizontal)
                                            .field("vertical", &L::vertical)
                                            .field("horizontalDelta", &L::horizontalDelta)
                                            .field("recoilY", &L::recoilY)
                                            .field("recoilX", &L::recoilX)
                                            .field("thirdPerson", &L::thirdPerson)
                                            .field("idleRotate", &L::idleRotate)
                                            .field("playerMovedTime", &L::playerMovedTime)
                                            .field("xRotation", &L::xRotation)
                                            .field("yRotation", &L::yRotation)
                                            .field("baseRotation", &L::baseRotation)
                                            .build();
  return info;
}

// Movement has to be found first, because the input control is taken from it. Only the direct
// parent is searched.
void MouseLook::awake() {
  if (movement.empty())
    if (engine::Transform* body = transform().parent())
      movement = body->scene_object().get_component<PlayerMovement>();
  if (inputControl.empty())
    if (PlayerMovement* m = movement.get()) inputControl = m->inputControl.get();
}

void MouseLook::start() {
  // Carry on from however the scene placed the body and the pivot.
  if (engine::Transform* body = transform().parent())
    horizontal = engine::math::yaw_of(body->forward());
  // The minus mirrors the one in apply(): vertical is positive upward, while the engine's pitch is
  // positive downward.
  vertical = -engine::math::pitch_of(transform().local_rotation() * engine::math::kForward);
}

// Kicks add up, and the view moves at the next update, which fades them before applying. A kick of
// 2 degrees at dt 0.02 and return speed 6 first shows as 1.76.
void MouseLook::add_recoil(float up, float side) {
  recoilY += up;
  recoilX += side;
}

void MouseLook::update() {
  const float dt = world().clock().dt();
  // Cleared before the time check, so a frame in which no time passes reports no turn.
  horizontalDelta = 0.f;
  if (dt <= 0.f) return;
  // Something else turned the body (a teleport facing a placement, the level
  // placing the player): carry on from there.
  if (engine::Transform* body = transform().parent())
    if (has_applied_ && engine::math::angle(body->rotation(), applied_body_) > 0.01f)
      horizontal = engine::math::yaw_of(body->forward()) - recoilX;
  // The pivot is compared only in first person, as the rig turns it otherwise. Recoil is
  // subtracted because apply() adds it again: a pivot found at 12 degrees up with 2 of recoil
  // means a look angle of 10.
  if (has_applied_ && !thirdPerson &&
      engine::math::angle(transform().local_rotation(), applied_pivot_) > 0.01f)
    vertical =
        -engine::math::pitch_of(transform().local_rotation() * engine::math::kForward) - recoilY;
  if (InputControl* in = inputControl.get()) {
    in->refresh();
    // The delta is stored before the yaw wraps: going from 358 by 4 degrees leaves horizontal at 2
    // but horizontalDelta at 4, with no false jump of -356.
    horizontalDelta = in->lookX * sensitivity;
    horizontal += horizontalDelta;
    // Keep the yaw from winding up without end; the view is the same.
    if (horizontal > 360.f || horizontal < -360.f) horizontal = std::fmod(horizontal, 360.f);
    // Clamping the stored angle means that pushing past the limit builds up nothing to undo when
    // the player looks back.
    vertical = std::clamp(vertical + in->lookY * sensitivity, minimumY, maximumY);
    if (in->moveX != 0.f || in->moveY != 0.f)
      playerMovedTime = static_cast<float>(world().clock().game_time());
  }
  recoilY = engine::math::lerp(recoilY, 0.f, dt * recoilReturnSpeed);
  recoilX = engine::math::lerp(recoilX, 0.f, dt * recoilReturnSpeed);
  apply();
}

void MouseLook::apply() {
  yRotation = engine::math::from_euler(0.f, horizontal + recoilX, 0.f);
  // The sum is clamped again because recoil can pass the limit on its own: 84 degrees plus a kick
  // of 3 is held at 85.
  xRotation =
      engine::math::from_euler(-std::clamp(vertical + recoilY, minimumY, maximumY), 0.f, 0.f);
  // An idle orbit looks around a body that stays as it is.
  if (engine::Transform* body = transform().parent()) {
    if (!idleRotate) body->set_rotation(baseRotation * yRotation);
    // Read back rather than taken from yRotation, so the record is also right when an idle orbit
    // leaves the body unturned.
    applied_body_ = body->rotation();
    has_applied_ = true;
  }
  // In third person the rig turns the pivot onto the orbit.
  if (!thirdPerson) transform().set_local_rotation(xRotation);
  applied_pivot_ = transform().local_rotation();
}

}  // namespace kit
