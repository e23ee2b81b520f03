/*
 * Runs a ring of dust puffs over this object's children, where slot i of live_ describes child i.
 * Spawn restarts the slot at next_ and steps on, so a full ring gives up its oldest puff. Each
 * frame update ages the running slots, sets size and height from the age, and switches a child off
 * when its time is up. A negative age marks a slot that is out.
 */
#include "game/level/impact_puffs.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& ImpactPuffs::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<ImpactPuffs>("ImpactPuffs")
                                            .field("puffSeconds", &ImpactPuffs::puffSeconds)
                                            .field("puffSize", &ImpactPuffs::puffSize)
                                            .field("puffRise", &ImpactPuffs::puffRise)
                                            .build();
  return info;
}

void ImpactPuffs::Spawn(glm::vec3 point, glm::vec3 normal) {
  engine::Transform& t = transform();
  if (t.child_count() == 0) return;
  // New slots start at age -1, so update passes over them until they are used.
  live_.resize(t.child_count());
  // Keeps the index in range should there be fewer children than at the last call.
  next_ %= live_.size();
  engine::Transform& puff = t.child(static_cast<std::ptrdiff_t>(next_));
  // Just off the surface, so the puff does not start inside it.
  live_[next_] = {0.f, point + 0.1f * normal};
  puff.set_position(live_[next_].origin);
  // The size update works out for age 0, so the first frame shows no jump.
  puff.set_local_scale(glm::vec3(0.2f * puffSize));
  puff.scene_object().set_active(true);
  next_ = (next_ + 1) % live_.size();
}

void ImpactPuffs::update() {
  const float dt = world().clock().dt();
  engine::Transform& t = transform();
  for (std::size_t i = 0; i < live_.size() && i < t.child_count(); ++i) {
    Live& p = live_[i];
    if (p.age < 0.f) continue;
    p.age += dt;
    engine::Transform& puff = t.child(static_cast<std::ptrdiff_t>(i));
    // Tested before the division below, so k stays under 1 and a puffSeconds of 0 never divides.
    if (p.age >= puffSeconds) {
      p.age = -1.f;
      puff.scene_object().set_active(false);
      continue;
    }
    const float k = p.age / puffSeconds;
    // Fast out, then slowing: the dust spreads and hangs.
    const float grow = 1.f - (1.f - k) * (1.f - k);
    // Halfway through, k = 0.5 gives grow = 0.75: 0.8 of puffSize and three quarters of puffRise.
    puff.set_local_scale(glm::vec3(puffSize * (0.2f + 0.8f * grow)));
    puff.set_position(p.origin + glm::vec3(0.f, puffRise * grow, 0.f));
  }
}

}  // namespace game
