/*
 * Rolls a pivot from upright to its resting angle. The roll is worked out afresh from the game
 * time since start(), not added up per frame, so uneven frames do not change the fall.
 */
#include "game/scenes/models/death_fall.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"

namespace game {

const engine::ClassInfo& DeathFall::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<DeathFall>("DeathFall")
                                            .field("pivot", &DeathFall::pivot)
                                            .field("duration", &DeathFall::duration)
                                            .field("angle", &DeathFall::angle)
                                            .build();
  return info;
}

float DeathFall::roll_at(float t, float duration, float angle) {
  // The negated test also sends a NaN duration here, and a zero one is never divided by.
  if (!(duration > 0.f) || t >= duration) return angle;
  const float u = std::clamp(t / duration, 0.f, 1.f);
  // Halfway through a 90 degree fall, u is 0.5 and the roll 22.5 degrees.
  return angle * u * u;
}

void DeathFall::start() {
  started_ = world().clock().game_time();
  update();
}

void DeathFall::update() {
  engine::SceneObject* p = pivot.get();
  if (p == nullptr) return;
  const auto t = static_cast<float>(world().clock().game_time() - started_);
  // Negative roll tips the body's up toward +X, onto the pivot's edge.
  p->transform().set_local_rotation(
      engine::math::from_euler(0.f, 0.f, -roll_at(t, duration, angle)));
}

}  // namespace game
