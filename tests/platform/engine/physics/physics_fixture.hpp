/*
 * Builds collider descriptions for the physics tests and puts id lists into a fixed order, so that
 * results can be compared whatever order a query found them in.
 */
#pragma once
// Small helpers shared by the physics tests.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/physics/physics_world.hpp"

namespace engine::testing {

// Sizes are half extents: box({1, 1, 1}) placed at z = 5 has faces at z = 4 and 6.
inline ColliderDesc box(glm::vec3 half_extents, int layer = 0, std::uint64_t user_data = 0) {
  ColliderDesc d;
  d.shape = BoxShape{half_extents};
  d.layer = layer;
  d.user_data = user_data;
  return d;
}

inline ColliderDesc sphere(float radius, int layer = 0, std::uint64_t user_data = 0) {
  ColliderDesc d;
  d.shape = SphereShape{radius};
  d.layer = layer;
  d.user_data = user_data;
  return d;
}

// Starts on layer 0; a test wanting another sets it on the result.
inline ColliderDesc trigger_box(glm::vec3 half_extents, std::uint64_t user_data = 0) {
  ColliderDesc d = box(half_extents, 0, user_data);
  d.is_trigger = true;
  return d;
}

// Drops the order of the hits; compare with sorted().
inline std::vector<ColliderId> colliders_of(const std::vector<RayHit>& hits) {
  std::vector<ColliderId> ids;
  for (const RayHit& h : hits) ids.push_back(h.collider);
  std::sort(ids.begin(), ids.end());
  return ids;
}

inline std::vector<ColliderId> sorted(std::vector<ColliderId> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace engine::testing
