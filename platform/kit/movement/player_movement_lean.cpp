// Leaning out sideways: the lean amount follows the lean buttons, is cut
// short where a wall leaves less room than a full lean, and carries the lean
// point (and its collider) out over the body's side at eye height.

#include <algorithm>
#include <cmath>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/kit/movement/capsule_motor.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace kit {

void PlayerMovement::update_lean(const Intent& in, const CapsuleMotor& motor, const glm::vec3& feet,
                                 float dt) {
  float target = 0.f;
  // Both buttons cancel out; nobody leans while sprinting or lying down.
  if (in.lean_left != in.lean_right && !sprintActive && stance_ != Stance::prone)
    target = in.lean_right ? 1.f : -1.f;
  leanAmt = engine::math::move_towards(leanAmt, target, std::max(leanSpeed, 0.f) * dt);

  const float side = target != 0.f ? target : (leanAmt > 0.f ? 1.f : leanAmt < 0.f ? -1.f : 0.f);
  const float reach = std::max(leanDistance, 0.f);
  if (side != 0.f && reach > 0.f) {
    const glm::vec3 head = feet + glm::vec3(0.f, eyeHeight, 0.f);
    const float room =
        motor.room_along(head, std::max(leanColRadius, 0.01f), flat_right() * side, reach);
    const float limit = room / reach;
    leanAmt = side > 0.f ? std::min(leanAmt, limit) : std::max(leanAmt, -limit);
  } else if (reach <= 0.f) {
    leanAmt = 0.f;
  }
  leanOffset = leanAmt * reach;
  place_lean_point(feet);
}

void PlayerMovement::place_lean_point(const glm::vec3& feet) {
  engine::SceneObject* point = leanPos.get();
  if (point == nullptr) return;
  point->transform().set_position(feet + glm::vec3(0.f, eyeHeight, 0.f) +
                                  flat_right() * leanOffset);
}

}  // namespace kit
