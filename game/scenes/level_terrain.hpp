#pragma once
// An environment's ground: the heightfield its mesh, collider and navigation
// bake share, and the colour of each sample by height, slope and noise.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/content/environments.hpp"
#include "platform/engine/physics/heightfield.hpp"

namespace game {

// A square grid centred on the scene origin, so placements (x, z) read the
// same on every terrain. Flat around every placement, the pickup spawner at
// the centre and the terrain's own clearings.
std::shared_ptr<const engine::Heightfield> make_terrain(const Terrain& terrain);

// Steepness under a point as rise over run (0 flat, 1 at 45 degrees), on the
// triangle the collider uses there.
float terrain_slope(const engine::Heightfield& field, float x, float z);

// Whether (x, z) lies in a clearing of the terrain (placements and the centre
// included), with `margin` metres to spare.
bool in_clearing(const Terrain& terrain, float x, float z, float margin = 0.f);

// One colour per sample, row by row like the heights.
std::shared_ptr<const std::vector<glm::vec3>> terrain_colors(const engine::Heightfield& field,
                                                             const Terrain& terrain);

}  // namespace game
