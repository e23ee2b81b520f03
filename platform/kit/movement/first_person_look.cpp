/*
 * Turns look input into view rotation and keeps the pivot at the body's eye point. On each frame
 * where time passes it refreshes the shared input, writes pitch to its own transform and yaw to
 * the parent's, then eases its local position toward the eye height and lean offset held by
 * PlayerMovement. Starting snaps to those values, so the easing begins from the right place.
 */
#include "platform/kit/movement/first_person_look.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/math/smooth_damp.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace kit {
using engine::math::pitch_of;
using engine::math::yaw_of;

const engine::ClassInfo& FirstPersonLook::class_info() const {
  using L = FirstPersonLook;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<L>("FirstPersonLook")
                                            .field("movement", &L::movement)
                                            .field("inputControl", &L::inputControl)
                                            .field("sensitivity", &L::sensitivity)
                                            .field("minPitch", &L::minPitch)
                                            .field("maxPitch", &L::maxPitch)
                                            .build();
  return info;
}

void FirstPersonLook::awake() {
  if (movement.empty())
    if (engine::Transform* body = transform().parent())
      movement = body->scene_object().get_component<PlayerMovement>();
  // Comes after the lookup above because it borrows the controller's own input handle; with
  // neither found, update() skips turning.
  if (inputControl.empty())
    if (PlayerMovement* m = movement.get()) inputControl = m->inputControl.get();
}

void FirstPersonLook::start() {
  follow_eye(0.f, true);
}

void FirstPersonLook::update() {
  const float dt = world().clock().dt();
  if (dt <= 0.f) return;
  if (InputControl* in = inputControl.get()) {
    in->refresh();
    turn(in->lookX, in->lookY);
  }
  follow_eye(dt, false);
}

void FirstPersonLook::turn(float look_x, float look_y) {
  if (look_x == 0.f && look_y == 0.f) return;
  // Pitch is this pivot's own, under the body's yaw.
  const glm::vec3 local_forward = transform().local_rotation() * glm::vec3(0.f, 0.f, 1.f);
  // A positive look_y lowers the pitch, which looks up: from -80 with sensitivity 1, a look_y of
  // 10 gives -90, held at the default minPitch of -85.
  const float pitch =
      std::clamp(pitch_of(local_forward) - look_y * sensitivity, minPitch, maxPitch);
  transform().set_local_rotation(engine::math::from_euler(pitch, 0.f, 0.f));
  if (look_x == 0.f) return;
  engine::Transform* body = transform().parent();
  // Pitch is already written by now, so a pivot without a parent still looks up and down.
  if (body == nullptr) return;
  const float yaw = yaw_of(body->forward()) + look_x * sensitivity;
  body->set_rotation(engine::math::from_euler(0.f, yaw, 0.f));
}

void FirstPersonLook::follow_eye(float dt, bool snap) {
  const PlayerMovement* m = movement.get();
  if (m == nullptr) return;
  if (snap) {
    eye_y_ = m->eyeHeight;
    lean_x_ = m->leanOffset;
    eye_velocity_ = lean_velocity_ = 0.f;
  } else {
    // Keeps the smoothing time above zero even when camDampSpeed is 0 or negative.
    const float damp = std::max(m->camDampSpeed, 1e-3f);
    eye_y_ = engine::math::smooth_damp(eye_y_, m->eyeHeight, eye_velocity_, damp, dt);
    lean_x_ = engine::math::smooth_damp(lean_x_, m->leanOffset, lean_velocity_, damp, dt);
  }
  transform().set_local_position({lean_x_, eye_y_, 0.f});
}

}  // namespace kit
