#pragma once
// A static triangle list in the owning object's space, shared read-only between a mesh
// collider and whatever else draws or bakes it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // At least one triangle, every index in range, every coordinate finite.
  bool valid() const;
  std::size_t triangle_count() const { return indices.size() / 3; }
};

}  // namespace engine
