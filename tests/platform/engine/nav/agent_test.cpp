/*
 * Tests how agents in a NavWorld are placed, steered, stopped, disabled and removed. A typical
 * test adds an agent, gives it a destination, advances the world with run at 60 frames per second
 * and then reads position, velocity or path state through the agent's id. Being alive, enabled and
 * on the mesh are separate states, and an agent needs to be on the mesh before it accepts a
 * destination. Path requests are queued and served by update, not by set_destination.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/log/log.hpp"
#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using engine::AgentId;
using engine::NavWorld;
using nav_test::flat_distance;
using nav_test::run;

// Adds nothing to the fixture; it gives these tests their own suite name and access to mesh_.
class NavAgent : public nav_test::BoxWorldTest {};

TEST_F(NavAgent, OffTheMeshReportsSoAndNeverMoves) {
  NavWorld world(mesh_);
  // Beside the plane, high above it, and inside the carved box.
  for (const glm::vec3 p :
       {glm::vec3(50.0f, 0.0f, 50.0f), glm::vec3(-5.0f, 6.0f, 5.0f), glm::vec3(0.0f, 0.0f, 0.0f)}) {
    // Adding succeeds even where there is no mesh. The agent is alive and has a valid id, but it
    // takes no destination.
    const AgentId id = world.add_agent(p);
    EXPECT_TRUE(world.alive(id));
    EXPECT_FALSE(world.on_mesh(id));
    EXPECT_FALSE(world.set_destination(id, glm::vec3(5.0f, 0.0f, 5.0f)));
    EXPECT_FALSE(world.has_path(id));
    run(world, 60);
    // Exact equality: the agent is not pulled to the nearest mesh point, nor dropped to the ground
    // from 6 m up.
    EXPECT_EQ(world.position(id), p);
    EXPECT_EQ(world.velocity(id), glm::vec3(0.0f));
  }
}

TEST_F(NavAgent, DisabledThenEnabledIsPlacedAnewAndMoves) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-5.0f, 0.0f, -5.0f));
  ASSERT_TRUE(world.on_mesh(id));
  ASSERT_TRUE(world.set_destination(id, glm::vec3(5.0f, 0.0f, -5.0f)));
  run(world, 30);

  // Disabling in mid-walk takes the agent off the mesh at once and leaves it standing where it
  // was.
  world.set_enabled(id, false);
  EXPECT_FALSE(world.enabled(id));
  EXPECT_FALSE(world.on_mesh(id));
  EXPECT_FALSE(world.set_destination(id, glm::vec3(5.0f, 0.0f, 5.0f)));
  const glm::vec3 parked = world.position(id);
  run(world, 30);
  EXPECT_EQ(world.position(id), parked);
  // Moved while disabled, as a scene object may be.
  EXPECT_TRUE(world.warp(id, glm::vec3(6.0f, 0.3f, 6.0f)));

  world.set_enabled(id, true);
  // Placement uses the warped position, not the one where the agent was disabled, and the 0.3 m
  // height above the plane is close enough to count as on it.
  EXPECT_TRUE(world.on_mesh(id));
  EXPECT_LT(flat_distance(world.position(id), glm::vec3(6.0f, 0.0f, 6.0f)), 0.05f);
  EXPECT_FALSE(world.destination(id));  // enabling starts without a destination
  ASSERT_TRUE(world.set_destination(id, glm::vec3(-6.0f, 0.0f, 6.0f)));
  run(world, 60);
  // One second of walking must take it well clear of the spot where it was enabled, which shows
  // that the new placement can be steered.
  EXPECT_GT(flat_distance(world.position(id), glm::vec3(6.0f, 0.0f, 6.0f)), 1.5f);
}

TEST_F(NavAgent, EnabledAwayFromTheMeshStaysOff) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-5.0f, 0.0f, -5.0f));
  world.set_enabled(id, false);
  // A disabled agent can be warped anywhere, even to a point with no mesh below it.
  ASSERT_TRUE(world.warp(id, glm::vec3(40.0f, 0.0f, 0.0f)));
  world.set_enabled(id, true);
  // Enabling succeeds although placement does not, so callers have to ask on_mesh before they rely
  // on movement.
  EXPECT_TRUE(world.enabled(id));
  EXPECT_FALSE(world.on_mesh(id));
  run(world, 30);
  EXPECT_EQ(world.position(id), glm::vec3(40.0f, 0.0f, 0.0f));
}

TEST_F(NavAgent, StopFlagBrakesToAHaltAndKeepsThePath) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, 8.0f));
  const glm::vec3 goal(8.0f, 0.0f, 8.0f);
  ASSERT_TRUE(world.set_destination(id, goal));
  run(world, 60);
  const float cruising = glm::length(world.velocity(id));
  // Without real speed at this point the braking checks below would prove nothing.
  ASSERT_GT(cruising, 2.0f);

  world.set_stopped(id, true);
  EXPECT_TRUE(world.is_stopped(id));
  run(world, 1);
  // Braking is bounded by the acceleration (8 m/s^2: 0.13 m/s a frame).
  EXPECT_GT(glm::length(world.velocity(id)), cruising - 0.2f);
  // A second of braking at 8 m/s^2 can shed 8 m/s, ample for a full halt.
  run(world, 60);
  EXPECT_LT(glm::length(world.velocity(id)), 0.01f);
  const glm::vec3 halted = world.position(id);
  run(world, 30);
  EXPECT_LT(glm::distance(world.position(id), halted), 1e-3f);
  // Stopping is not arriving: path and destination survive, so clearing the flag below resumes the
  // walk without a new set_destination.
  EXPECT_TRUE(world.has_path(id));
  EXPECT_TRUE(world.destination(id));
  EXPECT_FALSE(world.arrived(id));

  world.set_stopped(id, false);
  run(world, 400);
  EXPECT_TRUE(world.arrived(id));
  EXPECT_LT(flat_distance(world.position(id), goal), 0.15f);
}

TEST_F(NavAgent, NonPositiveStepChangesNothing) {
  NavWorld world(mesh_);
  const AgentId moving = world.add_agent(glm::vec3(-8.0f, 0.0f, 8.0f));
  const AgentId waiting = world.add_agent(glm::vec3(-8.0f, 0.0f, -8.0f));
  ASSERT_TRUE(world.set_destination(moving, glm::vec3(8.0f, 0.0f, 8.0f)));
  run(world, 20);
  // Given after the run, so this request is still queued when the non-positive steps begin.
  ASSERT_TRUE(world.set_destination(waiting, glm::vec3(8.0f, 0.0f, -8.0f)));
  const glm::vec3 p = world.position(moving);
  const glm::vec3 v = world.velocity(moving);
  const float yaw = world.yaw(moving);
  ASSERT_GT(glm::length(v), 0.5f);
  // NAN is here because it fails every comparison: a check written as dt <= 0 would let it through
  // and spread NaN into positions.
  for (float dt : {0.0f, -0.016f, NAN}) {
    world.update(dt);
    EXPECT_EQ(world.position(moving), p) << dt;
    EXPECT_EQ(world.velocity(moving), v) << dt;
    EXPECT_EQ(world.yaw(moving), yaw) << dt;
    // Not even path requests go out while time stands still.
    EXPECT_TRUE(world.path_pending(waiting)) << dt;
    EXPECT_FALSE(world.has_path(waiting)) << dt;
  }
  // A single real frame is enough both to move the first agent and to serve the waiting request.
  run(world, 1);
  EXPECT_NE(world.position(moving), p);
  EXPECT_TRUE(world.has_path(waiting));
}

TEST_F(NavAgent, RemovedHandlesStayGoneWhenTheSlotIsReused) {
  NavWorld world(mesh_);
  const AgentId a = world.add_agent(glm::vec3(-5.0f, 0.0f, -5.0f));
  ASSERT_TRUE(world.remove_agent(a));
  // Removing twice reports failure the second time and must not disturb the slot.
  EXPECT_FALSE(world.remove_agent(a));
  const AgentId b = world.add_agent(glm::vec3(5.0f, 0.0f, 5.0f));
  // Both ids now share an index, so the index alone cannot identify an agent. The old id has to be
  // recognised as stale, or calls made with it would act on b.
  EXPECT_EQ(b.index, a.index);
  EXPECT_FALSE(world.alive(a));
  EXPECT_TRUE(world.alive(b));
  EXPECT_FALSE(world.on_mesh(a));
  EXPECT_FALSE(world.set_destination(a, glm::vec3(0.0f, 0.0f, 8.0f)));
  // A dead id reads as the origin, not as b's position (5, 0, 5).
  EXPECT_EQ(world.position(a), glm::vec3(0.0f));
  // A default-made id refers to no agent, even while slot 0 may be in use.
  EXPECT_FALSE(world.alive(AgentId{}));
  EXPECT_EQ(world.agent_count(), 1u);
  // The survivor still walks.
  ASSERT_TRUE(world.set_destination(b, glm::vec3(5.0f, 0.0f, -5.0f)));
  run(world, 60);
  EXPECT_GT(flat_distance(world.position(b), glm::vec3(5.0f, 0.0f, 5.0f)), 1.5f);
}

TEST_F(NavAgent, FullCrowdLeavesNewAgentsOffTheMesh) {
  engine::NavWorldSettings settings;
  // Room for two, so the third agent is the one that finds no place.
  settings.max_agents = 2;
  NavWorld world(mesh_, settings);
  engine::debug_log().set_capture(true);
  // The log is shared, so messages captured earlier are dropped first; otherwise the count of
  // exactly one below could be wrong.
  engine::debug_log().clear_capture();
  const AgentId a = world.add_agent(glm::vec3(-5.0f, 0.0f, -5.0f));
  const AgentId b = world.add_agent(glm::vec3(5.0f, 0.0f, -5.0f));
  const AgentId c = world.add_agent(glm::vec3(5.0f, 0.0f, 5.0f));
  EXPECT_TRUE(world.on_mesh(a));
  EXPECT_TRUE(world.on_mesh(b));
  EXPECT_FALSE(world.on_mesh(c));
  ASSERT_EQ(engine::debug_log().captured().size(), 1u);
  EXPECT_NE(engine::debug_log().captured()[0].find("crowd places"), std::string::npos);
  // A place freed by disabling is taken by the next enable.
  world.set_enabled(a, false);
  // c is still off the mesh here. Switching it off and on again makes the world try to place it
  // anew, now that a has given up its place.
  world.set_enabled(c, false);
  world.set_enabled(c, true);
  EXPECT_TRUE(world.on_mesh(c));
  // Switched off again because the log outlives this test.
  engine::debug_log().set_capture(false);
}

TEST_F(NavAgent, YawTurnsTowardTheHeadingAtTheAngularSpeed) {
  struct Case {
    float angular_speed;
    float yaw_after_2s;
  };
  // At 120 degrees per second the quarter turn from yaw 0 to +X takes 0.75 s, so 2 s is plenty. A
  // speed of 0 is valid and means the agent walks without ever turning.
  const Case cases[] = {{120.0f, 90.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    NavWorld world(mesh_);
    engine::AgentParams params;
    params.angular_speed = c.angular_speed;
    const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, 8.0f), params);
    ASSERT_TRUE(world.set_destination(id, glm::vec3(8.0f, 0.0f, 8.0f)));  // along +X
    run(world, 12);
    // With no turning speed the yaw stays at 0 and the limit would say nothing. For the other
    // case, 12 frames allow 24 degrees, plus half a degree of slack.
    if (c.angular_speed > 0.0f) {
      // Not there at once: at most 120 deg/s x 0.2 s.
      EXPECT_LE(world.yaw(id), 24.5f);
    }
    run(world, 108);
    EXPECT_NEAR(world.yaw(id), c.yaw_after_2s, 3.0f) << c.angular_speed;
  }
}

TEST_F(NavAgent, RadiusAndSpeedChangesTakeEffect) {
  NavWorld world(mesh_);
  const AgentId id = world.add_agent(glm::vec3(-8.0f, 0.0f, 8.0f));
  world.set_radius(id, 3.0f);
  // A radius that is too large is cut to the world's maximum instead of being refused, unlike the
  // bad speeds below.
  EXPECT_EQ(world.params(id).radius, world.settings().max_agent_radius);
  world.set_speed(id, 1.0f);
  ASSERT_TRUE(world.set_destination(id, glm::vec3(8.0f, 0.0f, 8.0f)));
  run(world, 120);
  // Two seconds in, the agent should be cruising at the new speed, with acceleration long over.
  EXPECT_NEAR(glm::length(world.velocity(id)), 1.0f, 0.05f);
  world.set_speed(id, -2.0f);  // refused
  world.set_speed(id, NAN);
  // Refused values leave the last good speed of 1 in place; they do not bring back the default.
  EXPECT_EQ(world.params(id).speed, 1.0f);
}

TEST_F(NavAgent, UnusableParametersFallBackToDefaults) {
  NavWorld world(mesh_);
  // Each field is unusable in its own way: negative, NaN, zero or infinite. Zero is bad for a
  // radius but fine for the angular speed, which is why that one is negative here.
  engine::AgentParams bad;
  bad.speed = -1.0f;
  bad.acceleration = NAN;
  bad.radius = 0.0f;
  bad.height = INFINITY;
  bad.angular_speed = -5.0f;
  // Reads the parameters back from the world, so the comparison is with what the agent really
  // uses, field by field.
  const engine::AgentParams got = world.params(world.add_agent(glm::vec3(-8.0f, 0.0f, 8.0f), bad));
  const engine::AgentParams d;
  EXPECT_EQ(got.speed, d.speed);
  EXPECT_EQ(got.acceleration, d.acceleration);
  EXPECT_EQ(got.radius, d.radius);
  EXPECT_EQ(got.height, d.height);
  EXPECT_EQ(got.angular_speed, d.angular_speed);
}

}  // namespace
