#pragma once
// Ray and sphere sweeps over a heightfield's triangles, in the grid's own frame: sample
// (x, z) at (x * cell_size, heights[z * width + x], z * cell_size). Both walk the grid along
// the path and stop at the first touch, so their cost grows with the length of the path, not
// with the area it spans.

#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/physics/heightfield.hpp"
#include "platform/engine/physics/ray_shapes.hpp"

namespace engine {

// The lowest and highest sample, worked out once per collider rather than per query.
struct HeightRange {
  float low = 0.0f;
  float high = 0.0f;
};

// The first crossing of the surface from either side. `d` is unit length.
std::optional<ShapeHit> ray_heightfield(const Heightfield& field, HeightRange range,
                                        const glm::vec3& o, const glm::vec3& d, float t_max);

// The first touch of a sphere moving along the ray, with the rules of sphere_sweep_triangle.
std::optional<ShapeHit> sphere_sweep_heightfield(const Heightfield& field, HeightRange range,
                                                 const glm::vec3& o, const glm::vec3& d,
                                                 float radius, float t_max);

}  // namespace engine
