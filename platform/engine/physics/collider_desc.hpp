#pragma once
// What a collider is made of: its shape, where the shape sits on its object, and the
// settings that queries and trigger reports read.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include <glm/vec3.hpp>

#include "platform/engine/physics/heightfield.hpp"
#include "platform/engine/physics/triangle_mesh.hpp"

namespace engine {

// Sizes are metres and must be finite and positive; the world refuses anything else.
struct BoxShape {
  glm::vec3 half_extents{0.5f};
};
struct SphereShape {
  float radius = 0.5f;
};
// Along the local Y axis; height is end to end, caps included, and never less than 2 x radius
// (a shorter one is a sphere).
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
};
// Along the local Y axis; height is end to end.
struct CylinderShape {
  float radius = 0.5f;
  float height = 1.0f;
};
// Mesh and heightfield colliders are surfaces, not solids: something wholly below or inside
// them touches nothing. They are meant for static scenery.
struct MeshShape {
  std::shared_ptr<const TriangleMesh> mesh;
};
struct HeightfieldShape {
  std::shared_ptr<const Heightfield> field;
};

using ColliderShape =
    std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape, MeshShape, HeightfieldShape>;

inline constexpr int kLayerCount = 32;
// A layer mask has bit i set for layer i.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr std::uint32_t layer_bit(int layer) {
  return 1u << layer;
}

struct ColliderDesc {
  ColliderShape shape = BoxShape{};
  // Offset of the shape from its object's position, in the object's axes.
  glm::vec3 center{0.0f};
  int layer = 0;  // 0..31
  // A trigger reports what overlaps it (PhysicsWorld::step_triggers) and is skipped by queries
  // unless the world says otherwise.
  bool is_trigger = false;
  // Static scenery never reports to a static trigger: two static colliders are not expected
  // to move into each other.
  bool is_static = false;
  // Physics material name, readable from hits; empty for none.
  std::string material;
  // The owner's id, so that hits and trigger reports lead back to scene objects.
  std::uint64_t user_data = 0;
};

}  // namespace engine
