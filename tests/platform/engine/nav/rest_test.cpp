// Agents at rest leave the crowd's step; everything must move exactly as if the crowd had
// stepped them: two worlds, one with resting on and one with it off, take the same calls and
// must agree to the bit on every agent every frame.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using engine::AgentId;
using engine::NavWorld;

bool same_bits(glm::vec3 a, glm::vec3 b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

engine::NavWorldSettings without_resting() {
  engine::NavWorldSettings s;
  s.rest_still_agents = false;
  return s;
}

class NavRest : public nav_test::BoxWorldTest {
 protected:
  // Every call goes to both worlds; the handles match because both hand out the same slots.
  NavWorld a{mesh_, engine::NavWorldSettings{}};
  NavWorld b{mesh_, without_resting()};
  std::vector<AgentId> ids;
  std::size_t most_resting = 0;

  AgentId add(glm::vec3 p, float radius) {
    engine::AgentParams params;
    params.radius = radius;
    params.speed = 3.0f;
    const AgentId id = a.add_agent(p, params);
    EXPECT_EQ(b.add_agent(p, params), id);
    ids.push_back(id);
    return id;
  }
  template <class Call>
  void both(Call&& call) {
    call(a);
    call(b);
  }
  // One step of both worlds; false (with the failure reported) once an agent differs.
  bool step_and_compare(float dt, int frame) {
    a.update(dt);
    b.update(dt);
    most_resting = std::max(most_resting, a.resting_count());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const bool same = same_bits(a.position(ids[i]), b.position(ids[i])) &&
                        same_bits(a.velocity(ids[i]), b.velocity(ids[i])) &&
                        a.yaw(ids[i]) == b.yaw(ids[i]) &&
                        a.path_status(ids[i]) == b.path_status(ids[i]);
      if (!same) {
        ADD_FAILURE() << "agent " << i << " differs at frame " << frame;
        return false;
      }
    }
    return true;
  }
};

TEST_F(NavRest, RestingAgentsMoveExactlyAsIfTheCrowdSteppedThem) {
  // Standers: a loose group east of the box, some within each other's neighbour range, two
  // against the box's wall; and a lone one far off.
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 4; ++k)
      add({3.0f + 1.6f * static_cast<float>(i), 0.0f, -3.0f + 1.7f * static_cast<float>(k)},
          0.3f + 0.05f * static_cast<float>(k));
  add({1.4f, 0.0f, 0.5f}, 0.35f);
  add({1.4f, 0.0f, -1.5f}, 0.35f);
  add({-8.0f, 0.0f, 8.0f}, 0.4f);
  // Walkers that cross the group back and forth and brush the standers.
  std::vector<AgentId> walkers;
  for (int w = 0; w < 4; ++w) walkers.push_back(add({-5.0f, 0.0f, -6.0f + 4.0f * w}, 0.4f));

  for (int frame = 0; frame < 1200; ++frame) {
    if (frame % 240 == 0) {
      const float x = (frame / 240) % 2 == 0 ? 9.0f : -8.0f;
      for (std::size_t w = 0; w < walkers.size(); ++w)
        both([&](NavWorld& n) { n.set_destination(walkers[w], {x, 0.0f, -4.0f + 3.0f * w}); });
    }
    // Calls on agents that may be resting: a stander sent off and stopped again, a stop flag,
    // a speed change, a warp, a removal and an agent added in its place.
    if (frame == 700) both([&](NavWorld& n) { n.set_destination(ids[5], {6.0f, 0.0f, 7.0f}); });
    if (frame == 760) both([&](NavWorld& n) { n.set_stopped(ids[5], true); });
    if (frame == 820) both([&](NavWorld& n) { n.set_stopped(ids[5], false); });
    if (frame == 830) both([&](NavWorld& n) { n.set_speed(ids[9], 1.0f); });
    if (frame == 900) both([&](NavWorld& n) { n.warp(ids[22], {-7.0f, 0.0f, 7.0f}); });
    if (frame == 950) both([&](NavWorld& n) { n.remove_agent(ids[12]); });
    if (frame == 951) ids[12] = add({-7.5f, 0.0f, 6.5f}, 0.3f);
    if (frame == 1000) both([&](NavWorld& n) { n.reset_path(walkers[0]); });

    const float dt = frame % 7 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f;
    ASSERT_TRUE(step_and_compare(dt, frame));
  }
  EXPECT_EQ(b.resting_count(), 0u);
  EXPECT_GT(most_resting, 10u) << "the standers did rest";
}

// A packed herd: the crowd's grid hands a query at most 32 agents from the cells its range
// overlaps, so where the cells hold more, an agent at rest beyond a walker's range can still
// push one of its neighbours out of the query. Walkers pass close by the pack, whose far side
// lies a grid cell beyond their range, added after its near side so that the grid hands it
// out first.
TEST_F(NavRest, RestingAgentsInAPackedHerdMoveAsIfStepped) {
  for (int column = 0; column < 8; ++column)
    for (int row = 0; row < 10; ++row)
      add({-3.5f - 0.65f * static_cast<float>(column), 0.0f,
           -3.0f + 0.65f * static_cast<float>(row)},
          0.3f);
  std::vector<AgentId> walkers;
  for (int w = 0; w < 3; ++w) walkers.push_back(add({-2.2f, 0.0f, -9.0f + 1.2f * w}, 0.4f));

  for (int frame = 0; frame < 900; ++frame) {
    if (frame % 300 == 60) {
      const float z = (frame / 300) % 2 == 0 ? 8.5f : -8.5f;
      for (std::size_t w = 0; w < walkers.size(); ++w)
        both([&](NavWorld& n) { n.set_destination(walkers[w], {-2.2f, 0.0f, z - 1.2f * w}); });
    }
    ASSERT_TRUE(step_and_compare(1.0f / 60.0f, frame));
  }
  EXPECT_GT(most_resting, 60u) << "the pack did rest";
}

// How near a walker wakes one at rest goes by the two agents' own sizes: a large walker's
// neighbour query reaches small standers well beyond their own range. It passes a row of
// them at widening offsets, from 1 m to 5.4 m.
TEST_F(NavRest, SmallAgentsAtRestWakeForALargeWalker) {
  for (int k = 0; k < 9; ++k)
    add({-8.0f + 2.0f * static_cast<float>(k), 0.0f, -7.0f + 0.55f * static_cast<float>(k)}, 0.2f);
  const AgentId walker = add({-9.0f, 0.0f, -8.0f}, 0.9f);
  for (int frame = 0; frame < 600; ++frame) {
    if (frame == 90) both([&](NavWorld& n) { n.set_destination(walker, {9.0f, 0.0f, -8.0f}); });
    ASSERT_TRUE(step_and_compare(1.0f / 60.0f, frame));
  }
  EXPECT_GT(most_resting, 5u) << "the standers did rest";
}

}  // namespace
