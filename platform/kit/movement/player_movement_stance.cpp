// Standing, crouching and lying prone: the wanted stance from the buttons, the
// capsule growing or shrinking toward it, and the eye height that goes with it.

#include <algorithm>
#include <cmath>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/physics/collider_desc.hpp"
#include "platform/kit/movement/capsule_motor.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace kit {
namespace {

// Heights closer than this (m) count as equal.
constexpr float kSettled = 1e-4f;

}  // namespace

float PlayerMovement::stance_height(Stance s) const {
  const float least = 2.f * capsuleRadius;
  switch (s) {
    case Stance::prone:
      return std::max(proneHeight, least);
    case Stance::crouch:
      return std::max(crouchHeight, least);
    case Stance::stand:
      break;
  }
  return std::max(standHeight, least);
}

// Piecewise linear through the three stances, so the eye moves with the
// capsule while it changes and rests at each stance's eye height.
float PlayerMovement::eye_for(float height) const {
  const float hp = stance_height(Stance::prone), hc = stance_height(Stance::crouch),
              hs = stance_height(Stance::stand);
  if (height <= hp) return proneEyeHeight;
  if (height <= hc) {
    const float t = hc > hp ? (height - hp) / (hc - hp) : 1.f;
    return engine::math::lerp(proneEyeHeight, crouchEyeHeight, t);
  }
  if (height < hs) {
    const float t = hs > hc ? (height - hc) / (hs - hc) : 1.f;
    return engine::math::lerp(crouchEyeHeight, standEyeHeight, t);
  }
  return standEyeHeight;
}

bool PlayerMovement::has_room(const CapsuleMotor& motor, const glm::vec3& feet,
                              float height) const {
  const float need = height - capsuleHeight;
  if (need <= kSettled) return true;
  const CapsuleBody body{capsuleRadius, capsuleHeight};
  return motor.room_above(feet, body, need) >= need - kSettled;
}

bool PlayerMovement::update_stance(const Intent& in, const CapsuleMotor& motor,
                                   const glm::vec3& feet, float dt) {
  Stance want = stance_;
  if (in.crouch) want = stance_ == Stance::crouch ? Stance::stand : Stance::crouch;
  if (in.prone) want = stance_ == Stance::prone ? Stance::stand : Stance::prone;
  // Jumping from low down only gets the player back on their feet.
  const bool jump_to_stand = in.jump && stance_ != Stance::stand;
  if (jump_to_stand) want = Stance::stand;
  if (want != stance_ && !has_room(motor, feet, stance_height(want))) {
    // Up from prone with no room to stand: as far as a crouch, if that fits.
    const bool crouch_fits = want == Stance::stand && stance_ == Stance::prone &&
                             has_room(motor, feet, stance_height(Stance::crouch));
    want = crouch_fits ? Stance::crouch : stance_;
  }
  stance_ = want;
  crouched = stance_ == Stance::crouch;
  prone = stance_ == Stance::prone;

  float target = stance_height(stance_);
  const float rate = std::max(stanceSpeed, 0.f) * dt;
  if (capsuleHeight < target) {
    // Something may have come overhead since the stance was allowed: grow
    // only into the room there is.
    const CapsuleBody body{capsuleRadius, capsuleHeight};
    const float step = std::min(rate, target - capsuleHeight);
    const float got = motor.room_above(feet, body, step);
    capsuleHeight += got;
    if (got < step - kSettled) {
      // Blocked halfway: back to the tallest stance that fits under it.
      stance_ = capsuleHeight + kSettled >= stance_height(Stance::crouch) ? Stance::crouch
                                                                          : Stance::prone;
      crouched = stance_ == Stance::crouch;
      prone = stance_ == Stance::prone;
      target = stance_height(stance_);
    }
  } else {
    capsuleHeight = engine::math::move_towards(capsuleHeight, target, rate);
  }
  eyeHeight = eye_for(capsuleHeight);
  if (std::abs(capsuleHeight - target) <= kSettled) {
    capsuleHeight = target;
    fit_capsule_collider();
  }
  return jump_to_stand;
}

// The collider is reshaped only once a stance has settled: each reshape takes
// it out of the physics world and back, which triggers see as a leave and an
// enter.
void PlayerMovement::fit_capsule_collider() {
  engine::Collider* c = capsule.get();
  if (c == nullptr) return;
  const engine::CapsuleShape want{capsuleRadius, std::max(capsuleHeight, 2.f * capsuleRadius)};
  const glm::vec3 center{0.f, want.height * 0.5f, 0.f};
  const auto* have = std::get_if<engine::CapsuleShape>(&c->shape);
  if (have != nullptr && std::abs(have->radius - want.radius) <= kSettled &&
      std::abs(have->height - want.height) <= kSettled && c->center == center)
    return;
  c->shape = want;
  c->center = center;
  c->refresh();
}

}  // namespace kit
