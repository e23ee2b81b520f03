#pragma once
// Turns the engine's mesh declarations into triangle lists with normals, in
// the object's own space. Built once per distinct shape and cached by the
// renderer.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/render/mesh.hpp"

namespace frontend {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color{1.f};  // multiplies the material's colour
};

std::vector<Vertex> build_mesh(const engine::Mesh& mesh);

}  // namespace frontend
