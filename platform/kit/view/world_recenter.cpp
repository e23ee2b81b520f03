/*
 * Moves the root transforms of the scene once its owner strays past the limit on the ground plane,
 * then adds the move to the running total and stamps the game time.
 */
#include "platform/kit/view/world_recenter.hpp"

#include <glm/geometric.hpp>

#include "platform/engine/core/world.hpp"

namespace kit {

const engine::ClassInfo& WorldRecenter::class_info() const {
  using R = WorldRecenter;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<R>("WorldRecenter")
                                            .field("recenterDistance", &R::recenterDistance)
                                            .field("lastRecenterTime", &R::lastRecenterTime)
                                            .field("totalShift", &R::totalShift)
                                            .build();
  return info;
}

void WorldRecenter::update() {
  const glm::vec3 at = transform().position();
  // At (2000.4, 5, -300.6) the ground distance is about 2023, so the shift is (-2000, 0, 301) and
  // a root object there lands on (0.4, 5, 0.4). A distance exactly at the limit does not shift.
  if (glm::length(glm::vec2(at.x, at.z)) <= recenterDistance) return;
  // Whole metres on the ground plane only: heights and grid-aligned content
  // keep their values.
  const glm::vec3 shift{-std::round(at.x), 0.f, -std::round(at.z)};
  for (const auto& object : world().objects()) {
    engine::Transform& t = object->transform();
    // A child is carried along by its parent, so shifting it as well would move it twice.
    if (t.parent() == nullptr) t.set_position(t.position() + shift);
  }
  totalShift += shift;
  lastRecenterTime = static_cast<float>(world().clock().game_time());
}

}  // namespace kit
