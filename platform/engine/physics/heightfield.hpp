#pragma once
// A regular grid of terrain heights. One instance is shared (read-only) by the terrain's
// mesh, its collider and the navigation bake, so all three see the same surface.
//
// Sample (x, z) lies at origin + (x * cell_size, heights[z * width + x], z * cell_size), in
// the space of the object that owns the terrain. Each cell is split into two triangles along
// the diagonal from sample (x + 1, z) to sample (x, z + 1); height_at and the collider use
// that split, and so must any mesh built from the grid.

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct Heightfield {
  int width = 0;               // samples along X, at least 2
  int depth = 0;               // samples along Z, at least 2
  float cell_size = 1.0f;      // metres between neighbouring samples, > 0
  glm::vec3 origin{0.0f};      // position of sample (0, 0) at height 0
  std::vector<float> heights;  // metres above origin.y, row by row: heights[z * width + x]

  // Whether the sizes agree and every number is finite: the collider refuses anything else.
  bool valid() const;

  float sample(int x, int z) const { return heights[static_cast<std::size_t>(z) * width + x]; }
  float min_height() const;
  float max_height() const;
  // Extent of the grid along X and Z, in metres.
  float size_x() const { return static_cast<float>(width - 1) * cell_size; }
  float size_z() const { return static_cast<float>(depth - 1) * cell_size; }

  // Surface height (origin.y included) under a point given in the owner's space, on the same
  // triangles the collider uses. Points outside the grid take the height of the nearest edge.
  float height_at(float x, float z) const;
};

}  // namespace engine
