/*
 * Sweeps a sphere against one fixed triangle, row by row from a table, and compares distance,
 * contact normal and contact point, or the absence of a hit. Starts and expected points are stored
 * relative to corner a, and the loop adds that corner back.
 */
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/engine/physics/ray_shapes.hpp"

namespace engine {
namespace {

// A sphere of radius 0.5 moving against the triangle (0,0,0) (4,0,0) (0,0,4), which lies
// in the ground plane far from the frame's origin, where float precision runs thin.
TEST(PhysicsSweepTriangle, FirstTouchOnFaceEdgeOrCorner) {
  const glm::vec3 far(300, 20, -250);
  const glm::vec3 a = far, b = far + glm::vec3(4, 0, 0), c = far + glm::vec3(0, 0, 4);
  const float r = 0.5f;
  const float diag = std::sqrt(0.5f);
  struct Case {
    const char* name;
    glm::vec3 from;  // relative to `far`
    glm::vec3 dir;
    // Distance the centre travels before first contact. Empty means no hit is expected, and then
    // normal and point go unread.
    std::optional<float> t;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};  // relative to `far`
  };
  // Directions have unit length, so t is a distance. From (3,0,3) the centre is sqrt(2) from edge
  // b-c at (2,0,2), and contact comes one radius sooner, at about 0.914.
  const std::vector<Case> cases = {
      {"face from above", {1, 3, 1}, {0, -1, 0}, 2.5f, {0, 1, 0}, {1, 0, 1}},
      {"face from below", {1, -3, 1}, {0, 1, 0}, 2.5f, {0, -1, 0}, {1, 0, 1}},
      {"edge a-b side-on", {2, 0, -3}, {0, 0, 1}, 2.5f, {0, 0, -1}, {2, 0, 0}},
      {"edge c-a side-on", {-3, 0, 2}, {1, 0, 0}, 2.5f, {-1, 0, 0}, {0, 0, 2}},
      {"edge b-c side-on",
       {3, 0, 3},
       {-diag, 0, -diag},
       std::sqrt(2.0f) - 0.5f,
       {diag, 0, diag},
       {2, 0, 2}},
      {"corner head-on",
       {-3, 0, -3},
       {diag, 0, diag},
       3.0f * std::sqrt(2.0f) - 0.5f,
       {-diag, 0, -diag},
       {0, 0, 0}},
      {"passes beside", {-1, 0, -3}, {0, 0, 1}, std::nullopt},
      {"passes over", {1, 0.6f, -3}, {0, 0, 1}, std::nullopt},
      {"touching, pressing in", {1, 0.4f, 1}, {0, -1, 0}, 0.0f, {0, 1, 0}, {1, 0, 1}},
      {"touching, moving off", {1, 0.4f, 1}, {0, 1, 0}, std::nullopt},
      {"touching, sliding along", {1, 0.4f, 1}, {1, 0, 0}, std::nullopt},
      {"out of reach", {1, 9, 1}, {0, -1, 0}, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto hit = sphere_sweep_triangle(far + k.from, k.dir, r, a, b, c, 5.0f);
    // Both optionals must agree before either is dereferenced below.
    ASSERT_EQ(hit.has_value(), k.t.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->t, *k.t, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - k.normal), 0.0f, 1e-4f);
    // Floats near 300 are about 3e-5 apart, so the absolute point gets a looser tolerance.
    EXPECT_NEAR(glm::length(hit->point - (far + k.point)), 0.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace engine
