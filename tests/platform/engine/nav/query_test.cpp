/*
 * Checks the point and ray queries of NavWorld against a plane with a box in its middle, then the
 * behaviour of a world built on a null mesh. Queries return an optional-like result: empty means
 * there was no usable answer, while a ray that meets nothing still returns a result with blocked
 * unset.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using engine::NavWorld;

class NavQuery : public nav_test::BoxWorldTest {};

TEST_F(NavQuery, SamplePositionFindsTheNearestMeshPointWithinReach) {
  const NavWorld world(mesh_);
  // Inside the box: the nearest walkable ground is past its +X face and the agent radius.
  const auto near_box = world.sample_position(glm::vec3(0.9f, 0.0f, 0.0f), 1.5f);
  ASSERT_TRUE(near_box);
  EXPECT_GT(near_box->x, 1.45f);
  EXPECT_LT(near_box->x, 2.05f);
  EXPECT_NEAR(near_box->z, 0.0f, 0.05f);
  // The mesh starts beyond x = 1.45, at least 0.55 m from here, so a reach of 0.2 m finds nothing.
  EXPECT_FALSE(world.sample_position(glm::vec3(0.9f, 0.0f, 0.0f), 0.2f));
  // Above open ground: straight down.
  const auto open = world.sample_position(glm::vec3(5.0f, 0.8f, 5.0f), 1.0f);
  ASSERT_TRUE(open);
  EXPECT_NEAR(open->x, 5.0f, 1e-3f);
  EXPECT_NEAR(open->z, 5.0f, 1e-3f);
  EXPECT_NEAR(open->y, 0.0f, 0.25f);
  // The point lies over open ground, so only the bad reach can cause the refusal.
  for (float bad : {-1.0f, NAN, INFINITY}) {
    EXPECT_FALSE(world.sample_position(glm::vec3(5.0f, 0.0f, 5.0f), bad)) << bad;
  }
}

TEST_F(NavQuery, RaycastStopsAtTheCarvedEdge) {
  const NavWorld world(mesh_);
  const auto blocked = world.raycast(glm::vec3(-8.0f, 0.0f, 0.0f), glm::vec3(8.0f, 0.0f, 0.0f));
  ASSERT_TRUE(blocked);
  EXPECT_TRUE(blocked->blocked);
  EXPECT_GT(blocked->point.x, -2.05f);
  EXPECT_LT(blocked->point.x, -1.45f);
  EXPECT_NEAR(blocked->normal.x, -1.0f, 0.05f);
  // The ray starts at x = -8 and runs along X, so a hit at x = -1.5 would give a distance of 6.5.
  EXPECT_NEAR(blocked->distance, blocked->point.x + 8.0f, 1e-3f);

  const auto open = world.raycast(glm::vec3(-8.0f, 0.0f, 8.0f), glm::vec3(8.0f, 0.0f, 8.0f));
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->blocked);
  EXPECT_NEAR(open->point.x, 8.0f, 1e-3f);
  EXPECT_NEAR(open->distance, 16.0f, 1e-2f);
  EXPECT_EQ(open->normal, glm::vec3(0.0f));

  // The start lies off the plane and the end on it, so the empty result comes from the start.
  EXPECT_FALSE(world.raycast(glm::vec3(40.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 8.0f)));
}

TEST(NavQueryNoMesh, WorldWithoutAMeshKeepsEveryAgentOff) {
  NavWorld world(nullptr);
  // The agent still gets a live handle and keeps its exact position, but calls that need the mesh
  // return false.
  const engine::AgentId id = world.add_agent(glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(world.alive(id));
  EXPECT_FALSE(world.on_mesh(id));
  EXPECT_FALSE(world.set_destination(id, glm::vec3(0.0f)));
  EXPECT_FALSE(world.warp(id, glm::vec3(0.0f)));
  world.update(1.0f / 60.0f);
  EXPECT_EQ(world.position(id), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(world.sample_position(glm::vec3(0.0f), 10.0f));
  EXPECT_FALSE(world.raycast(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace
