#include "game/level/body_removing.hpp"

#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& bodyRemoving::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<bodyRemoving>("bodyRemoving").build();
  return info;
}

// Every enable schedules a removal, not only the first: a carcass switched off
// and on again keeps its earlier call as well, and the earliest one wins.
void bodyRemoving::on_enable() {
  invoke(&bodyRemoving::BodyRemoving, "BodyRemoving", kLifetime);
}

void bodyRemoving::BodyRemoving() {
  world().destroy(scene_object());
}

}  // namespace game
