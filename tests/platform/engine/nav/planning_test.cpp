/*
 * Drives agents through whole journeys and checks planning, replanning, arrival and refusal. The
 * fixture's tests share one baked mesh of a plane with a box in the middle, but each builds its
 * own NavWorld, so no agents carry over. set_destination only files a request; the path appears
 * during a later update, which is why the tests step the world before they look at path state.
 * Time is simulated in steps of 1/60 s, so frame counts stand for seconds.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using engine::AgentId;
using engine::NavPathStatus;
using engine::NavWorld;
using nav_test::flat_distance;
using nav_test::run;

class NavPlanning : public nav_test::BoxWorldTest {};

// Tests the footprint grown by margin on each side, ignoring height. With margin 0.1 a point
// counts as inside when |x| < 1.1 and |z| < 3.1.
bool inside_box(glm::vec3 p, float margin) {
  return std::fabs(p.x) < 1.0f + margin && std::fabs(p.z) < 3.0f + margin;
}

TEST_F(NavPlanning, WalksAroundTheBoxToADestinationBehindIt) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(0.0f, 0.0f, -7.0f));
  const glm::vec3 goal(0.0f, 0.0f, 7.0f);
  ASSERT_TRUE(world.set_destination(id, goal));
  run(world, 2);
  ASSERT_EQ(world.path_status(id), NavPathStatus::complete);
  // The straight line runs through the box; the way round is longer.
  const float planned = world.remaining_distance(id);
  // The straight line is 14 m. Turning at the corners of the box grown by 0.5 m, (1.5, -3.5) and
  // (1.5, 3.5), gives about 3.8 + 7 + 3.8 = 14.6 m.
  EXPECT_GT(planned, 14.3f);
  EXPECT_LT(planned, 17.5f);

  float widest = 0.0f;
  int frames = 0;
  // Gives up after 900 frames (15 s), so an agent that gets stuck fails the arrival check instead
  // of looping forever.
  for (; frames < 900 && !world.arrived(id); ++frames) {
    world.update(1.0f / 60.0f);
    const glm::vec3 p = world.position(id);
    // Never inside the footprint, nor closer to it than the agent radius allows for.
    ASSERT_FALSE(inside_box(p, 0.1f)) << "frame " << frames << " at " << p.x << ", " << p.z;
    // Measured only while the agent is level with the box, so it shows how far out it swung to
    // pass.
    if (std::fabs(p.z) < 3.0f) widest = std::max(widest, std::fabs(p.x));
  }
  EXPECT_TRUE(world.arrived(id));
  EXPECT_GT(widest, 1.1f);
  EXPECT_LT(flat_distance(world.position(id), goal), 0.15f);
  EXPECT_EQ(world.remaining_distance(id), 0.0f);
  EXPECT_FALSE(world.has_path(id));
  // The status outlives the path: arrival drops the path, yet the outcome can still be read.
  EXPECT_EQ(world.path_status(id), NavPathStatus::complete);
  // About the path's length at 3.5 m/s, plus starting and braking.
  EXPECT_LT(frames, 60 * 8);
}

TEST_F(NavPlanning, RemainingDistanceShrinksAlongThePath) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, -8.0f));
  const glm::vec3 goal(8.0f, 0.0f, -8.0f);
  ASSERT_TRUE(world.set_destination(id, goal));
  EXPECT_NEAR(world.remaining_distance(id), 16.0f, 0.3f);  // not planned yet: straight line
  float last = 1e9f;
  // Ten rounds of 20 frames make 3.3 s, at most about 11.7 m at 3.5 m/s. The agent is still short
  // of its 16 m goal, so each reading must be smaller than the last.
  for (int i = 0; i < 10; ++i) {
    run(world, 20);
    const float d = world.remaining_distance(id);
    EXPECT_LT(d, last);
    EXPECT_NEAR(d, flat_distance(world.position(id), goal), 0.3f);  // open ground: a line
    last = d;
  }
}

TEST_F(NavPlanning, PathRequestsAreSpreadOverFrames) {
  engine::NavWorldSettings settings;
  settings.path_requests_per_frame = 2;
  NavWorld world(mesh_, settings);
  std::vector<AgentId> ids;
  for (int i = 0; i < 6; ++i) {
    ids.push_back(world.add_agent(glm::vec3(-8.0f + 3.0f * i, 0.0f, -8.0f)));
    // Each goal is 16 m away, so no agent can arrive and lose its path during the three frames
    // counted below.
    ASSERT_TRUE(world.set_destination(ids.back(), glm::vec3(-8.0f + 3.0f * i, 0.0f, 8.0f)));
  }
  auto count = [&](auto test) {
    int n = 0;
    for (AgentId id : ids) n += test(id) ? 1 : 0;
    return n;
  };
  const auto with_path = [&](AgentId id) { return world.has_path(id); };
  const auto pending = [&](AgentId id) { return world.path_pending(id); };
  EXPECT_EQ(count(pending), 6);
  // With two requests served per frame, the agents with a path go 2, 4, 6 while those pending go
  // 4, 2, 0.
  for (int frame = 1; frame <= 3; ++frame) {
    run(world, 1);
    EXPECT_EQ(count(with_path), 2 * frame) << "frame " << frame;
    EXPECT_EQ(count(pending), 6 - 2 * frame) << "frame " << frame;
  }
  // First come, first served.
  EXPECT_TRUE(world.has_path(ids[0]));
  EXPECT_TRUE(world.has_path(ids[1]));
}

TEST_F(NavPlanning, SmallTargetMovesKeepThePathLargeOnesReplan) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, -8.0f));
  const glm::vec3 goal(8.0f, 0.0f, 8.0f);
  ASSERT_TRUE(world.set_destination(id, goal));
  run(world, 2);
  ASSERT_FALSE(world.path_pending(id));
  struct Case {
    glm::vec3 offset;
    bool replans;
  };
  // The agent is about 22 m away: moves under 10 % of that (and over 0.5 m) are ignored.
  const Case cases[] = {{{-1.0f, 0.0f, 0.0f}, false},
                        {{0.0f, 0.0f, -1.8f}, false},
                        {{-3.0f, 0.0f, 0.0f}, true},
                        {{0.0f, 0.0f, -3.0f}, true}};
  // The cases take 16 frames in all, about 1 m of walking, so the distance stays above 21 m and
  // the 1.8 m move remains under the 10 % limit.
  for (const Case& c : cases) {
    ASSERT_TRUE(world.set_destination(id, goal + c.offset));
    EXPECT_EQ(world.path_pending(id), c.replans) << c.offset.x << ", " << c.offset.z;
    run(world, 2);
    ASSERT_TRUE(world.set_destination(id, goal));  // back, for the next case
    run(world, 2);
  }
}

TEST_F(NavPlanning, ArrivesAtTheLatestDestinationEvenAfterIgnoredMoves) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, 6.0f));
  const glm::vec3 first(6.0f, 0.0f, 6.0f);
  const glm::vec3 last = first + glm::vec3(0.0f, 0.0f, 0.4f);  // under the 0.5 m threshold
  ASSERT_TRUE(world.set_destination(id, first));
  run(world, 2);
  ASSERT_TRUE(world.set_destination(id, last));
  EXPECT_FALSE(world.path_pending(id));
  run(world, 600);
  EXPECT_TRUE(world.arrived(id));
  EXPECT_LT(flat_distance(world.position(id), last), 0.15f);
  // The two goals are 0.4 m apart, so stopping within 0.15 m of the last leaves at least 0.25 m to
  // the first. This rules out an agent that merely finished its old path.
  EXPECT_GT(flat_distance(world.position(id), first), 0.25f);
}

TEST_F(NavPlanning, DestinationWithoutMeshNearbyIsRefusedAndTheOldOneStands) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, -8.0f));
  const glm::vec3 goal(8.0f, 0.0f, -8.0f);
  ASSERT_TRUE(world.set_destination(id, goal));
  // The plane ends at x = 10, so this point has no mesh anywhere near it.
  EXPECT_FALSE(world.set_destination(id, glm::vec3(60.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(world.set_destination(id, glm::vec3(NAN, 0.0f, 0.0f)));
  ASSERT_TRUE(world.destination(id));
  EXPECT_LT(flat_distance(*world.destination(id), goal), 0.05f);
  // 400 frames are 6.7 s, enough for 16 m at 3.5 m/s (about 4.6 s) with time to spare for starting
  // and braking.
  run(world, 400);
  EXPECT_TRUE(world.arrived(id));
}

TEST_F(NavPlanning, ResetPathDropsTheDestination) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, -8.0f));
  ASSERT_TRUE(world.set_destination(id, glm::vec3(8.0f, 0.0f, -8.0f)));
  // One second of walking, so the reset hits an agent in motion and well short of its goal.
  run(world, 60);
  world.reset_path(id);
  EXPECT_FALSE(world.has_path(id));
  EXPECT_EQ(world.path_status(id), NavPathStatus::none);
  EXPECT_EQ(world.remaining_distance(id), 0.0f);
  // The agent gets 1.5 s to brake; the test does not ask for an instant stop.
  run(world, 90);
  EXPECT_LT(glm::length(world.velocity(id)), 0.01f);
}

TEST(NavPlanningWalls, UnreachableDestinationEndsAtTheClosestReachablePoint) {
  engine::NavGeometry g = nav_test::flat_plane();
  // A wall across the whole plane cuts it in two.
  g.obstacles.push_back(nav_test::box({0.0f, 1.0f, 0.0f}, {11.0f, 1.0f, 0.5f}));
  const auto mesh = nav_test::bake_or_fail(g);
  ASSERT_TRUE(mesh);
  NavWorld world(mesh);
  const AgentId id = world.add_agent(glm::vec3(2.0f, 0.0f, -6.0f));
  ASSERT_TRUE(world.set_destination(id, glm::vec3(2.0f, 0.0f, 6.0f)));
  run(world, 600);
  // Arrival is judged against the end of the partial path, not the requested point; path_status is
  // what tells the two apart.
  EXPECT_TRUE(world.arrived(id));
  EXPECT_EQ(world.path_status(id), NavPathStatus::partial);
  EXPECT_EQ(world.remaining_distance(id), 0.0f);
  // Held off the wall's face (z = -0.5) by the carved margin and the agent's radius, short
  // of nothing else: it went as far as it could.
  const float z = world.position(id).z;
  EXPECT_LT(z, -1.4f);
  EXPECT_GT(z, -2.3f);
  EXPECT_LT(glm::length(world.velocity(id)), 0.1f);
}

}  // namespace
