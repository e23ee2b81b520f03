/*
 * Picks the spin once, at start-up, from the world's own random source; there is no per-frame step
 * here that renews or corrects it.
 */
#include "game/menu/gun_rotate.hpp"

#include "game/menu/menu_support.hpp"
#include "platform/engine/components/rigid_body.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& GunRotate::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<GunRotate>("GunRotate").build();
  return info;
}

void GunRotate::start() {
  require<engine::RigidBody>(scene_object()).angular_velocity =
      world().random().inside_unit_sphere();
}

}  // namespace game
