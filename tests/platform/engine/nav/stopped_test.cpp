// A stopped agent leaves avoidance out of its step (see crowd_agent_params): its top speed is
// zero, so avoidance could only pick the zero velocity. Two crowds take the same packed herd,
// half of it stopped and the rest walking through it; in one the stopped agents avoid as
// well. Every agent must agree to the bit, frame after frame.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/nav/nav_crowd_setup.hpp"
#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using Crowd = std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)>;

class NavStopped : public nav_test::BoxWorldTest {
 protected:
  Crowd make_crowd() {
    Crowd c(dtAllocCrowd(), dtFreeCrowd);
    EXPECT_TRUE(engine::init_crowd(*c, *mesh_->raw(), 64, 1.0f));
    return c;
  }
};

TEST_F(NavStopped, StoppedAgentsStepAsIfTheyAvoided) {
  Crowd lean = make_crowd(), full = make_crowd();
  std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query(dtAllocNavMeshQuery(),
                                                                      dtFreeNavMeshQuery);
  ASSERT_EQ(query->init(mesh_->raw(), 512), DT_SUCCESS);
  dtQueryFilter filter;
  filter.setIncludeFlags(engine::kNavWalkableFlag);
  const float target[3] = {8.0f, 0.0f, 6.0f}, extent[3] = {2.0f, 4.0f, 2.0f};
  dtPolyRef ref = 0;
  float goal[3];
  ASSERT_EQ(query->findNearestPoly(target, extent, &filter, &ref, goal), DT_SUCCESS);
  ASSERT_NE(ref, 0u);

  // A 6 x 6 pack west of the box, closer than their radii allow, every other one stopped,
  // all sent to the same point past the box.
  int stopped = 0;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 6; ++col) {
      engine::AgentParams params;
      params.radius = 0.4f;
      params.speed = 3.0f;
      const bool stop = (row + col) % 2 == 0;
      stopped += stop;
      const dtCrowdAgentParams p = engine::crowd_agent_params(params, stop);
      EXPECT_EQ(p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE, stop ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
      dtCrowdAgentParams avoiding = p;
      avoiding.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
      const float at[3] = {-7.0f + 0.6f * col, 0.0f, -2.0f + 0.6f * row};
      const int i = lean->addAgent(at, &p);
      ASSERT_EQ(full->addAgent(at, &avoiding), i);
      ASSERT_TRUE(lean->requestMoveTarget(i, ref, goal));
      ASSERT_TRUE(full->requestMoveTarget(i, ref, goal));
    }
  ASSERT_EQ(stopped, 18);

  bool moved = false;
  for (int frame = 0; frame < 240; ++frame) {
    lean->update(1.0f / 60.0f, nullptr);
    full->update(1.0f / 60.0f, nullptr);
    for (int i = 0; i < lean->getAgentCount(); ++i) {
      const dtCrowdAgent& a = *lean->getAgent(i);
      const dtCrowdAgent& b = *full->getAgent(i);
      ASSERT_EQ(std::memcmp(a.npos, b.npos, sizeof a.npos), 0) << "agent " << i << ", frame " << frame;
      ASSERT_EQ(std::memcmp(a.vel, b.vel, sizeof a.vel), 0) << "agent " << i << ", frame " << frame;
      moved = moved || a.vel[0] != 0.0f || a.vel[2] != 0.0f;
    }
  }
  EXPECT_TRUE(moved) << "the walkers walked";
}

}  // namespace
