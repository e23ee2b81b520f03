#pragma once
// Small worlds for the navigation tests.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/nav/nav_mesh_builder.hpp"
#include "platform/engine/nav/nav_world.hpp"

namespace nav_test {

// A flat square of side `size` centred on the origin at height y, as two triangles wound
// clockwise seen from above.
inline engine::NavGeometry flat_plane(float size = 20.0f, float y = 0.0f) {
  const float h = size * 0.5f;
  engine::NavGeometry g;
  g.vertices = {{-h, y, -h}, {h, y, -h}, {h, y, h}, {-h, y, h}};
  g.indices = {0, 3, 2, 0, 2, 1};
  return g;
}

inline engine::NavObstacle box(glm::vec3 centre, glm::vec3 half, float yaw = 0.0f) {
  engine::NavObstacle o;
  o.shape = engine::NavObstacleShape::box;
  o.position = centre;
  o.half_extents = half;
  o.yaw = yaw;
  return o;
}

inline engine::NavObstacle cylinder(glm::vec3 centre, float radius, float half_height) {
  engine::NavObstacle o;
  o.shape = engine::NavObstacleShape::cylinder;
  o.position = centre;
  o.half_extents = glm::vec3(radius, half_height, radius);
  return o;
}

inline std::shared_ptr<const engine::NavMesh> bake_or_fail(const engine::NavGeometry& g,
                                                           const engine::NavBakeSettings& s = {}) {
  engine::NavBakeResult r = engine::NavMeshBuilder::bake(g, s);
  EXPECT_TRUE(r.mesh) << r.error;
  return r.mesh;
}

// Runs `frames` steps of 1/60 s.
inline void run(engine::NavWorld& world, int frames) {
  for (int i = 0; i < frames; ++i) world.update(1.0f / 60.0f);
}

}  // namespace nav_test

namespace nav_test {

// A 20 m x 20 m plane with a 2 m x 6 m box in its middle (x in [-1, 1], z in [-3, 3]),
// baked once for every test of a suite.
class BoxWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::NavGeometry g = flat_plane();
    g.obstacles.push_back(box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}));
    mesh_ = bake_or_fail(g);
  }
  static void TearDownTestSuite() { mesh_.reset(); }
  static std::shared_ptr<const engine::NavMesh> mesh_;
};

inline std::shared_ptr<const engine::NavMesh> BoxWorldTest::mesh_;

inline float flat_distance(glm::vec3 a, glm::vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace nav_test
