#pragma once
// Ray and sweep tests against one collider, in world space. The world's queries walk the
// broadphase and call these for each collider whose box the path crosses.

#include <optional>

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/ray_shapes.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {

// The collider's nearest surface on the ray (unit direction d) up to t_max.
std::optional<ShapeHit> ray_collider(const ColliderSlot& slot, const glm::vec3& o,
                                     const glm::vec3& d, float t_max);

// The first touch of a convex shape moving without turning from o along d, up to t_max.
// `radius` is the shape's radius when it is a sphere, 0 otherwise.
std::optional<ShapeHit> sweep_collider(const ColliderSlot& slot, const btConvexShape& shape,
                                       float sphere_radius, const glm::vec3& o, const glm::vec3& d,
                                       float t_max);

}  // namespace engine
