/*
 * Checks the enter and leave events that a physics world reports when trigger overlaps change from
 * one step to the next. The fixture builds a static trigger volume and a ball, tests move or alter
 * them, and step() then fills a shared event buffer that is compared with an exact, ordered list.
 * Because reports compare successive steps, a change shows up in the next step() and must be
 * consumed there before a test can expect silence.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/physics/physics_world.hpp"
#include "tests/platform/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::box;
using testing::sphere;
using testing::trigger_box;

constexpr glm::quat kIdentity(1, 0, 0, 0);
// Clear of the volume, which reaches 2 from the origin, even with the ball's 0.5 radius; the
// negated point is clear as well.
constexpr glm::vec3 kOutside(10, 0, 0);
constexpr glm::vec3 kInside(0.5f, 0, 0);

// User data follows the order of the ids: the trigger's first, then the other collider's.
TriggerEvent enter(ColliderId t, ColliderId o, std::uint64_t td, std::uint64_t od) {
  return {TriggerEventKind::enter, t, o, td, od};
}
TriggerEvent leave(ColliderId t, ColliderId o, std::uint64_t td, std::uint64_t od) {
  return {TriggerEventKind::leave, t, o, td, od};
}

bool same(const TriggerEvent& a, const TriggerEvent& b) {
  return a.kind == b.kind && a.trigger == b.trigger && a.other == b.other &&
         a.trigger_user_data == b.trigger_user_data && a.other_user_data == b.other_user_data;
}

// Prints collider indices without user data, so events that differ only in user data look alike in
// a failure message.
std::string describe(const std::vector<TriggerEvent>& events) {
  std::string s;
  for (const TriggerEvent& e : events) {
    s += e.kind == TriggerEventKind::enter ? "enter(" : "leave(";
    s += std::to_string(e.trigger.index) + "," + std::to_string(e.other.index) + ") ";
  }
  return s;
}

// Binds the first argument once, so a step() passed in runs a single time. With no further
// arguments the expected list is empty, meaning no events. Sizes are compared first because
// std::equal reads as many expected elements as there are actual ones.
#define EXPECT_EVENTS(actual, ...)                                                             \
  do {                                                                                         \
    const std::vector<TriggerEvent> expected_events = {__VA_ARGS__};                           \
    const auto& actual_events = (actual);                                                      \
    EXPECT_TRUE(                                                                               \
        actual_events.size() == expected_events.size() &&                                      \
        std::equal(actual_events.begin(), actual_events.end(), expected_events.begin(), same)) \
        << "got " << describe(actual_events) << "want " << describe(expected_events);          \
  } while (false)

// A 4 m trigger cube at the origin and a ball that starts outside it.
class PhysicsTriggerVolume : public ::testing::Test {
 protected:
  // User data is 1 for the volume and 2 for the ball, the values the expected events carry. One
  // test calls this again to rebuild the pair in the same world.
  void SetUp() override {
    ColliderDesc volume = trigger_box({2, 2, 2}, 1);
    volume.is_static = true;
    trigger = world.add_collider(volume, {0, 0, 0});
    ball = world.add_collider(sphere(0.5f, 0, 2), kOutside);
  }
  // The returned reference is to the shared buffer, so the next step overwrites what it shows.
  const std::vector<TriggerEvent>& step() {
    world.step_triggers(events);
    return events;
  }
  // Also consumes the enter event, so the caller's next step starts with the overlap already
  // reported. The ball must have been outside at the previous step.
  void put_ball_inside() {
    world.set_pose(ball, kInside, kIdentity);
    EXPECT_EVENTS(step(), enter(trigger, ball, 1, 2));
  }

  PhysicsWorld world;
  ColliderId trigger, ball;
  std::vector<TriggerEvent> events;
};

TEST_F(PhysicsTriggerVolume, EnterAndLeaveAreReportedOnceEach) {
  EXPECT_EVENTS(step());
  put_ball_inside();
  EXPECT_EVENTS(step());
  // The centre at 1.8 is within the half extent of 2, while the 0.5 radius sticks out through two
  // faces; partial overlap still counts as inside.
  world.set_pose(ball, {1.8f, 1.8f, 0}, kIdentity);  // still inside, near a corner
  EXPECT_EVENTS(step());
  world.set_pose(ball, kOutside, kIdentity);
  EXPECT_EVENTS(step(), leave(trigger, ball, 1, 2));
  EXPECT_EVENTS(step());
  // Passing right through between two steps is not seen: reports compare step to step.
  world.set_pose(ball, kInside, kIdentity);
  // No step runs between these two poses, so both steps around them see the ball outside.
  world.set_pose(ball, -kOutside, kIdentity);
  EXPECT_EVENTS(step());
}

TEST_F(PhysicsTriggerVolume, GoingAwayWhileInsideLeaves) {
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&, ColliderId trigger, ColliderId ball)> act;
  };
  const std::vector<Case> cases = {
      {"ball disabled", [](PhysicsWorld& w, ColliderId, ColliderId b) { w.set_enabled(b, false); }},
      {"ball removed", [](PhysicsWorld& w, ColliderId, ColliderId b) { w.remove_collider(b); }},
      {"trigger disabled",
       [](PhysicsWorld& w, ColliderId t, ColliderId) { w.set_enabled(t, false); }},
      {"trigger removed", [](PhysicsWorld& w, ColliderId t, ColliderId) { w.remove_collider(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's pair. In the removal cases one of the two is already gone, so
    // this also passes an id that was removed before.
    world.remove_collider(trigger);
    world.remove_collider(ball);
    SetUp();
    step();
    put_ball_inside();
    c.act(world, trigger, ball);
    // The leave still carries both ids and both user data values, even when the collider was
    // removed before the step.
    EXPECT_EVENTS(step(), leave(trigger, ball, 1, 2));
    EXPECT_EVENTS(step());
  }
}

TEST_F(PhysicsTriggerVolume, ReenabledInsideEntersAgain) {
  put_ball_inside();
  world.set_enabled(ball, false);
  EXPECT_EVENTS(step(), leave(trigger, ball, 1, 2));
  world.set_enabled(ball, true);
  EXPECT_EVENTS(step(), enter(trigger, ball, 1, 2));
  // Off and on again between two steps changes nothing.
  world.set_enabled(trigger, false);
  // The overlap is the same at both steps, so the brief gap leaves no trace.
  world.set_enabled(trigger, true);
  EXPECT_EVENTS(step());
}

TEST_F(PhysicsTriggerVolume, LeavesComeFirstThenEntersByTriggerAndOther) {
  ColliderDesc next = trigger_box({2, 2, 2}, 3);
  next.is_static = true;
  const ColliderId neighbour = world.add_collider(next, {5, 0, 0});
  // Starts at the same spot as the ball, but neither is a trigger, so their overlap produces no
  // event.
  const ColliderId second = world.add_collider(box({0.3f, 0.3f, 0.3f}, 0, 4), kOutside);
  put_ball_inside();
  // The ball crosses into the neighbouring volume while another body comes into the first.
  world.set_pose(ball, {5, 0, 0}, kIdentity);
  // The ball at x = 5 is inside the neighbour, which spans 3 to 7, and this box spans -1.3 to -0.7
  // inside the first volume. One step therefore yields a leave and two enters, with the first
  // volume's enter ahead of the neighbour's.
  world.set_pose(second, {-1, 0, 0}, kIdentity);
  EXPECT_EVENTS(step(), leave(trigger, ball, 1, 2), enter(trigger, second, 1, 4),
                enter(neighbour, ball, 3, 2));
}

TEST_F(PhysicsTriggerVolume, StaticScenerySitsInAStaticTriggerUnreported) {
  ColliderDesc rock = box({0.5f, 0.5f, 0.5f}, 0, 5);
  rock.is_static = true;
  world.add_collider(rock, {-1, 0, 0});
  // A moving trigger is another overlapping collider, and it reports the volume in turn.
  ColliderDesc probe = trigger_box({0.2f, 0.2f, 0.2f}, 6);
  // Spans 0.8 to 1.2 in y, above the rock's top at 0.5, so the two expected events concern the
  // volume and the probe alone.
  const ColliderId moving = world.add_collider(probe, {0, 1, 0});
  EXPECT_EVENTS(step(), enter(trigger, moving, 1, 6), enter(moving, trigger, 6, 1));
}

TEST_F(PhysicsTriggerVolume, IgnoredPairThatAlreadyOverlapsGoesQuiet) {
  put_ball_inside();
  const ColliderId other = world.add_collider(sphere(0.5f, 0, 7), {-0.5f, 0, 0});
  EXPECT_EVENTS(step(), enter(trigger, other, 1, 7));
  ASSERT_TRUE(world.ignore_collision(trigger, ball));
  // Asked with the arguments swapped, since ignoring applies to the pair in either order.
  EXPECT_TRUE(world.is_collision_ignored(ball, trigger));
  // No leave for the pair that went quiet, and nothing while it moves out and back in.
  EXPECT_EVENTS(step());
  world.set_pose(ball, kOutside, kIdentity);
  EXPECT_EVENTS(step());
  world.set_pose(ball, kInside, kIdentity);
  EXPECT_EVENTS(step());
  // The other body in the same volume still reports.
  world.set_pose(other, kOutside + glm::vec3(0, 0, 5), kIdentity);
  EXPECT_EVENTS(step(), leave(trigger, other, 1, 7));

  // Queries do not care about ignored pairs.
  world.set_queries_hit_triggers(true);
  std::vector<RayHit> hits;
  // The ray runs along x = 0.5 through the volume and the ball's centre, and the other sphere has
  // been moved out of its path.
  world.raycast_all({0.5f, 0, -5}, {0, 0, 1}, 10, kAllLayers, hits);
  EXPECT_EQ(testing::colliders_of(hits), testing::sorted({trigger, ball}));

  // Passing false lifts the ignore. The ball is still inside, so the pair is reported as a fresh
  // enter although nothing moved.
  ASSERT_TRUE(world.ignore_collision(ball, trigger, false));
  EXPECT_EVENTS(step(), enter(trigger, ball, 1, 2));
}

TEST_F(PhysicsTriggerVolume, RemovingAColliderForgetsItsIgnoredPairs) {
  ASSERT_TRUE(world.ignore_collision(trigger, ball));
  EXPECT_FALSE(world.ignore_collision(trigger, trigger));
  world.remove_collider(ball);
  const ColliderId successor = world.add_collider(sphere(0.5f, 0, 8), kInside);
  // The rest of the test depends on the slot being reused: pairs remembered by index alone would
  // make the successor inherit the removed ball's ignore.
  ASSERT_EQ(successor.index, ball.index);
  EXPECT_FALSE(world.is_collision_ignored(trigger, successor));
  EXPECT_FALSE(world.is_collision_ignored(trigger, ball));
  EXPECT_EVENTS(step(), enter(trigger, successor, 1, 8));
}

}  // namespace
}  // namespace engine
