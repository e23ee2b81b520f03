#pragma once
// What a renderer draws: one of the engine's procedural shapes, a terrain
// heightfield (the same data its collider and the navigation bake use), or a
// plain triangle list. Sizes are in metres, centred on the object's origin.
// Terrains and triangle lists may carry colours of their own (per sample, per
// corner), which multiply the material's colour.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/physics/heightfield.hpp"

namespace engine {

struct BoxMesh {
  glm::vec3 size{1.f};
};
struct SphereMesh {
  float radius = 0.5f;
};
struct CapsuleMesh {
  float radius = 0.5f;
  float height = 2.f;  // tip to tip, along Y
};
struct CylinderMesh {
  float radius = 0.5f;
  float height = 2.f;
};
struct ConeMesh {
  float radius = 0.5f;
  float height = 1.f;  // base at y = 0, tip at y = height
};
struct PlaneMesh {
  float size_x = 10.f;
  float size_z = 10.f;
};
struct TerrainMesh {
  std::shared_ptr<const Heightfield> field;
  // One per sample, row by row like the heights; empty: the material's colour alone.
  std::shared_ptr<const std::vector<glm::vec3>> colors;
};
struct TriangleListMesh {
  std::shared_ptr<const std::vector<glm::vec3>> vertices;  // three per triangle
  std::shared_ptr<const std::vector<glm::vec3>> colors;    // one per vertex, or none
};

using Mesh = std::variant<BoxMesh, SphereMesh, CapsuleMesh, CylinderMesh, ConeMesh, PlaneMesh,
                          TerrainMesh, TriangleListMesh>;

}  // namespace engine
