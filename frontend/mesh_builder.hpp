#pragma once
// Turns the engine's mesh declarations into triangle lists with normals, in
// the object's own space. Built once per distinct shape and cached by the
// renderer. The terrain comes in square parts that the renderer culls one by one.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/render/mesh.hpp"

namespace frontend {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color{1.f};  // multiplies the material's colour
};

// A run of a mesh's triangles that lie together, with their bounds in the
// object's space, so that a large mesh (the terrain) can leave out the runs
// outside the view. `first` and `count` are vertices.
struct MeshPart {
  int first = 0;
  int count = 0;
  glm::vec3 lo{0.f}, hi{0.f};
  // The same ground at every other sample, for far off, with a skirt hanging
  // from its edges over the slits where it meets a finer neighbour; after all
  // the parts' full forms in the vertex list. 0 vertices: none.
  int coarse_first = 0;
  int coarse_count = 0;
};

struct BuiltMesh {
  std::vector<Vertex> vertices;
  // Empty: the mesh is drawn whole.
  std::vector<MeshPart> parts;
};

// Cells a side of one terrain part: 16 x 16 cells (512 triangles) keeps the
// parts few for the draw calls and small enough that a view sees a third of them.
inline constexpr int kTerrainPartCells = 16;

BuiltMesh build_mesh(const engine::Mesh& mesh);

}  // namespace frontend
