// Leaning: the lean point and its collider go out over the body's side by the
// lean amount, stop short of walls, and follow the body's facing; and a
// paused clock freezes the whole controller.

#include <string>
#include <vector>

#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

class LeanTest : public MovementTest {
 protected:
  // Position of the lean point in world axes, so it can be compared directly with feet() and with
  // wall faces.
  glm::vec3 lean_point() const { return mover->leanPos->transform().position(); }
};

// Holds a lean button, checks one frame in that the lean is still building, then checks the
// settled lean against the table, and finally that letting go brings the point back to the eye.
TEST_F(LeanTest, LeansOutUntilAWallIsInTheWay) {
  struct Case {
    const char* what;
    std::string_view button;
    float yaw;              // body facing, degrees
    float wall_x;           // world x of a wall face on the body's +x side; 0 for none
    float amount;           // expected lean amount
    glm::vec3 point_shift;  // expected lean point from the body's eye, world axes
  };
  const float r = 0.2f;  // the lean collider's default radius
  // A wall limits the offset to its distance less the collider radius and a 0.02 m gap; dividing
  // by the full 0.5 m gives the amount. A wall at 0.6 leaves 0.38 m, an amount of 0.76; one at
  // 0.38 leaves 0.16 m, or 0.32. The last row shows that a wall on the side away from the lean
  // does not shorten it.
  const std::vector<Case> cases = {
      {"right, open", names::lean_right, 0, 0, 1.f, {0.5f, 0, 0}},
      {"left, open", names::lean_left, 0, 0, -1.f, {-0.5f, 0, 0}},
      {"right, facing +x leans toward -z", names::lean_right, 90, 0, 1.f, {0, 0, -0.5f}},
      {"right, wall a little out",
       names::lean_right,
       0,
       0.6f,
       (0.6f - r - 0.02f) / 0.5f,
       {0.6f - r - 0.02f, 0, 0}},
      {"right, wall against the body",
       names::lean_right,
       0,
       0.38f,
       (0.38f - r - 0.02f) / 0.5f,
       {0.38f - r - 0.02f, 0, 0}},
      {"left, wall on the other side", names::lean_left, 0, 0.38f, -1.f, {-0.5f, 0, 0}},
  };
  flat_ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject* wall = nullptr;
    // The box is 0.5 m deep on each side of its centre, so the centre goes 0.5 m beyond the face.
    if (c.wall_x > 0.f) wall = &box("Wall", {c.wall_x + 0.5f, 1.5f, 0.f}, {0.5f, 1.5f, 3.f});
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f}, c.yaw);
    ASSERT_TRUE(settle());
    hold(c.button, true);
    frames(1);
    EXPECT_NE(m.leanAmt, 0.f);
    EXPECT_LT(std::abs(m.leanAmt), std::abs(c.amount)) << "the lean did not build up over time";
    seconds(1.f);
    EXPECT_NEAR(m.leanAmt, c.amount, 0.01f);
    // leanAmt is a signed fraction from -1 (left) to 1 (right), while leanOffset is the same lean
    // in metres.
    EXPECT_NEAR(m.leanOffset, c.amount * m.leanDistance, 0.005f);
    // Worked out once while leaning and used again after the release, which holds only because the
    // body itself does not move.
    const glm::vec3 eye = feet() + glm::vec3(0.f, m.eyeHeight, 0.f);
    const glm::vec3 shift = lean_point() - eye;
    EXPECT_NEAR(shift.x, c.point_shift.x, 0.01f);
    EXPECT_NEAR(shift.y, c.point_shift.y, 0.01f);
    EXPECT_NEAR(shift.z, c.point_shift.z, 0.01f);
    if (wall != nullptr) {
      // The collider's far edge is its centre plus the radius; it may reach the wall face but not
      // cross it.
      EXPECT_LE(lean_point().x + r, c.wall_x) << "the lean collider is in the wall";
    }
    EXPECT_NEAR(feet().x, 0.f, 1e-3f) << "leaning moved the body";
    hold(c.button, false);
    seconds(1.f);
    EXPECT_FLOAT_EQ(m.leanAmt, 0.f);
    EXPECT_NEAR(glm::length(lean_point() - eye), 0.f, 1e-3f);
    if (wall != nullptr) world.destroy(*wall);
    world.destroy(*body);
    frames(1);
  }
}

// Each row holds buttons that must cancel the lean, and expects exactly zero rather than a small
// remainder.
TEST_F(LeanTest, NoLeanWhileSprintingProneOrWithBothButtons) {
  struct Case {
    const char* what;
    std::vector<std::string_view> held;
    std::string_view pressed;  // empty for none
  };
  const std::vector<Case> cases = {
      {"both buttons", {names::lean_left, names::lean_right}, {}},
      {"sprinting", {names::lean_right, names::sprint}, {}},
      {"prone", {names::lean_right}, names::prone},
  };
  flat_ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
    ASSERT_TRUE(settle());
    if (!c.pressed.empty()) press(c.pressed);
    // Sprint only takes effect when going forward, so without this push the sprinting row would
    // not test a sprint at all.
    axis(names::vertical, 1.f);
    for (auto b : c.held) hold(b, true);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(m.leanAmt, 0.f);
    EXPECT_FLOAT_EQ(m.leanOffset, 0.f);
    for (auto b : c.held) hold(b, false);
    axis(names::vertical, 0.f);
    world.destroy(*body);
    frames(1);
  }
}

TEST_F(LeanTest, NothingMovesOrChangesAtTimeScaleZero) {
  flat_ground();
  kit::PlayerMovement& m = player({0.f, 3.f, 0.f});
  frames(10);  // on the way down
  // Guards the setup: a body that had already landed would make the frozen fall below prove
  // nothing.
  ASSERT_FALSE(m.grounded);
  world.clock().set_time_scale(0.f);
  glm::vec3 at = feet();
  const float falling = m.fallingDistance;
  glm::vec3 velocity = m.velocity;
  seconds(1.f);
  // Exact equality is meant here and for the velocity: with time stopped not even a tiny step is
  // allowed.
  EXPECT_EQ(feet(), at);
  EXPECT_EQ(m.velocity, velocity);
  EXPECT_FLOAT_EQ(m.fallingDistance, falling);
  EXPECT_FALSE(m.grounded);

  // Walking on the ground when time stops: presses and holds change nothing.
  world.clock().set_time_scale(1.f);
  ASSERT_TRUE(settle());
  axis(names::vertical, 1.f);
  seconds(0.5f);
  ASSERT_TRUE(m.moving);
  world.clock().set_time_scale(0.f);
  at = feet();
  velocity = m.velocity;
  // This button stays held through the pause and beyond. The lean must stay at 0 while time stands
  // still and build up afterwards, whereas the short presses in the loop must leave no trace once
  // time runs again.
  hold(names::lean_right, true);
  for (std::string_view button : {names::crouch, names::jump, names::prone}) {
    SCOPED_TRACE(std::string(button));
    press(button);
    frames(5);
    EXPECT_EQ(feet(), at);
    EXPECT_EQ(m.velocity, velocity);
    EXPECT_FALSE(m.crouched);
    EXPECT_FALSE(m.prone);
    EXPECT_FALSE(m.jumping);
    EXPECT_TRUE(m.moving) << "the flags of the last running frame stay";
    EXPECT_FLOAT_EQ(m.capsuleHeight, m.standHeight);
    EXPECT_FLOAT_EQ(m.leanAmt, 0.f);
  }

  world.clock().set_time_scale(1.f);
  seconds(0.5f);
  // Half a second at 4 m/s is about 2 m, so 1 m leaves a wide margin.
  EXPECT_GT(feet().z, at.z + 1.f) << "walking goes on once time runs again";
  EXPECT_GT(m.leanAmt, 0.9f);
  EXPECT_FALSE(m.crouched) << "a press made while paused was kept";
}

}  // namespace
}  // namespace movement_test
