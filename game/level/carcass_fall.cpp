/*
 * Blends a body's local pose from unrotated at its parent's origin to the pose the scene gave it.
 * start() must read that pose before its own pose(0) call overwrites it; update() then moves the
 * progress to 1 and afterwards leaves the transform alone.
 */
#include "game/level/carcass_fall.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& CarcassFall::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<CarcassFall>("CarcassFall")
                                            .field("Body", &CarcassFall::Body)
                                            .field("fallSeconds", &CarcassFall::fallSeconds)
                                            .build();
  return info;
}

void CarcassFall::start() {
  if (engine::SceneObject* b = Body.get()) {
    lying_position_ = b->transform().local_position();
    lying_rotation_ = b->transform().local_rotation();
  }
  t_ = 0.f;
  pose(0.f);
}

void CarcassFall::pose(float t) {
  engine::SceneObject* b = Body.get();
  if (b == nullptr) return;
  // Falling under its weight: slow at first, fastest as it lands.
  const float k = t * t;
  // At t = 0.5, k is 0.25: a quarter of both turn and offset.
  b->transform().set_local_rotation(glm::slerp(glm::quat(1.f, 0.f, 0.f, 0.f), lying_rotation_, k));
  b->transform().set_local_position(lying_position_ * k);
}

void CarcassFall::update() {
  if (t_ >= 1.f) return;
  // The 1e-3 floor keeps a zero fallSeconds from dividing by zero.
  t_ = std::min(1.f, t_ + world().clock().dt() / std::max(fallSeconds, 1e-3f));
  pose(t_);
}

}  // namespace game
