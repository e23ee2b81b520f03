/*
 * Tests a triangle list in stages, stopping at the first failure.
 */
#include "platform/engine/physics/triangle_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool TriangleMesh::valid() const {
  // Zero passes the remainder test, so emptiness is checked separately.
  if (indices.empty() || indices.size() % 3 != 0) return false;
  const auto vertex_count = vertices.size();
  if (!std::all_of(indices.begin(), indices.end(),
                   [vertex_count](std::uint32_t i) { return i < vertex_count; })) {
    return false;
  }
  // Covers vertices that no index uses too: one stray NaN rejects the mesh.
  return std::all_of(vertices.begin(), vertices.end(), [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  });
}

}  // namespace engine
