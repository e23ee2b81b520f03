#pragma once
// Identity of a mesh declaration: two renderers whose shapes have the same
// kind and sizes (or share the same terrain or triangle data) draw the same
// geometry, so they share one buffer and one instanced draw. Worked out once,
// when a renderer is enabled; the frame only compares small integers.

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/render/mesh.hpp"

namespace engine {

struct MeshKey {
  std::size_t kind = 0;  // index of the alternative in Mesh
  float a = 0.f, b = 0.f, c = 0.f;
  const void* data = nullptr;   // shared terrain or vertex data, else null
  const void* extra = nullptr;  // shared colour data, else null

  bool operator==(const MeshKey&) const = default;
};

struct MeshKeyHash {
  std::size_t operator()(const MeshKey& k) const;
};

MeshKey mesh_key(const Mesh& mesh);

// A sphere that holds the mesh, in its own space (metres).
struct MeshBounds {
  glm::vec3 center{0.f};
  float radius = 0.f;
};
MeshBounds mesh_bounds(const Mesh& mesh);

}  // namespace engine
