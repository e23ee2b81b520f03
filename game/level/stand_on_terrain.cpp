/*
 * On enabling, sets each listed object to its height above this environment's terrain.
 */
#include "game/level/stand_on_terrain.hpp"

#include "platform/engine/physics/heightfield.hpp"

namespace game {

const engine::ClassInfo& StandOnTerrain::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<StandOnTerrain>("StandOnTerrain").build();
  return info;
}

void StandOnTerrain::on_enable() {
  if (terrain == nullptr) return;
  for (const Standing& s : standing) {
    engine::SceneObject* g = s.object.get();
    if (g == nullptr) continue;  // gone since the scene was built
    glm::vec3 p = g->transform().position();
    // Ground at 12 and above = 0.5 give y = 12.5; x and z stay, so repeating this changes nothing.
    p.y = terrain->height_at(p.x, p.z) + s.above;
    g->transform().set_position(p);
  }
}

}  // namespace game
