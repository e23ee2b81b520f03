// In the air: a jump rises about the jump height and lands with its fall
// reported, with no second jump; walking off a ledge falls without jumping.

#include <vector>

#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

class AirTest : public MovementTest {
 protected:
  std::vector<float> landings;
  void listen() {
    landings.clear();
    mover->on_landed = [this](float d) { landings.push_back(d); };
  }
};

TEST_F(AirTest, JumpRisesTheJumpHeightAndLandsOnce) {
  flat_ground();
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  ASSERT_TRUE(settle());
  listen();
  const float ground_y = feet().y;
  press(names::jump);
  EXPECT_TRUE(m.jumping);
  EXPECT_FALSE(m.grounded);
  float top = ground_y;
  bool pressed_again = false;
  for (int i = 0; i < 180 && !m.grounded; ++i) {
    frames(1);
    top = std::max(top, feet().y);
    // A second press on the way down does nothing.
    if (!pressed_again && m.velocity.y < 0.f) {
      pressed_again = true;
      press(names::jump);
    }
    if (!m.grounded) {
      EXPECT_TRUE(m.jumping);
    }
  }
  ASSERT_TRUE(pressed_again);
  ASSERT_TRUE(m.grounded);
  EXPECT_NEAR(top - ground_y, m.jumpHeight, 0.03f);
  EXPECT_FALSE(m.jumping);
  EXPECT_NEAR(feet().y, ground_y, kRest);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_NEAR(landings[0], m.jumpHeight, 0.03f);
  EXPECT_NEAR(m.lastFallDistance, m.jumpHeight, 0.03f);
  EXPECT_FLOAT_EQ(m.fallingDistance, 0.f);
  frames(30);
  EXPECT_EQ(landings.size(), 1u) << "the second press jumped after landing";
}

TEST_F(AirTest, JumpHeightDoesNotDependOnTheFrameRate) {
  flat_ground();
  for (const float dt : {1.f / 30.f, 1.f / 120.f}) {
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
    ASSERT_TRUE(settle());
    const float ground_y = feet().y;
    hold(names::jump, true);
    world.run_frame(dt);
    hold(names::jump, false);
    float top = ground_y;
    for (int i = 0; i < 600 && !m.grounded; ++i) {
      world.run_frame(dt);
      top = std::max(top, feet().y);
    }
    EXPECT_NEAR(top - ground_y, m.jumpHeight, 0.03f) << "frame " << dt;
    world.destroy(*body);
    frames(1);
  }
}

TEST_F(AirTest, HittingACeilingEndsTheRise) {
  flat_ground();
  box("Ceiling", {0.f, 2.3f + 0.5f, 0.f}, {3.f, 0.5f, 3.f});  // underside 0.5 above the head
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  ASSERT_TRUE(settle());
  press(names::jump);
  float top = 0.f;
  for (int i = 0; i < 120 && !m.grounded; ++i) {
    frames(1);
    top = std::max(top, feet().y);
  }
  EXPECT_TRUE(m.grounded);
  EXPECT_LT(top, 0.5f);
  EXPECT_GT(top, 0.4f);
}

TEST_F(AirTest, WalkingOffALedgeFallsAndReportsTheDrop) {
  flat_ground();
  const float height = 3.f;
  // A platform whose edge is 1 m ahead of the player along +z.
  box("Platform", {0.f, height * 0.5f, -4.f}, {3.f, height * 0.5f, 5.f});
  kit::PlayerMovement& m = player({0.f, height, 0.f});
  ASSERT_TRUE(settle());
  listen();
  axis(names::vertical, 1.f);
  float most = 0.f;
  bool left = false;
  float left_at = 0.f;  // feet height on the frame the ground was lost
  for (int i = 0; i < 240; ++i) {
    const float before = feet().y;
    frames(1);
    if (!m.grounded) {
      if (!left) left_at = before;
      left = true;
      EXPECT_FALSE(m.jumping);
      EXPECT_GE(m.fallingDistance, most - 1e-5f) << "a fall only grows";
      most = m.fallingDistance;
    } else if (left) {
      break;
    }
  }
  ASSERT_TRUE(left);
  ASSERT_TRUE(m.grounded);
  EXPECT_GT(most, 2.5f);
  // The rounded bottom rolls a little way over the edge before it drops.
  EXPECT_LE(left_at, height + kRest);
  EXPECT_GT(left_at, height - m.capsuleRadius);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_NEAR(landings[0], left_at, kRest);
  EXPECT_NEAR(feet().y, 0.f, kRest);
  EXPECT_FLOAT_EQ(m.fallingDistance, 0.f);
}

TEST_F(AirTest, AFallIsMeasuredFromWhereSomeoneElsePutTheBody) {
  flat_ground();
  kit::PlayerMovement& m = player({0.f, 6.f, 0.f});
  listen();
  seconds(0.5f);
  ASSERT_FALSE(m.grounded);
  ASSERT_GT(m.fallingDistance, 0.4f);
  body->transform().set_position({2.f, 1.f, 0.f});  // a teleport, mid-fall
  ASSERT_TRUE(settle());
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_NEAR(landings[0], 1.f, kRest);
}

TEST_F(AirTest, StepsDownSmallDropsWithoutLeavingTheGround) {
  flat_ground();
  box("Step", {0.f, 0.15f, -4.f}, {3.f, 0.15f, 5.f});  // 0.3 m high, edge at z = 1
  kit::PlayerMovement& m = player({0.f, 0.3f, 0.f});
  ASSERT_TRUE(settle());
  listen();
  axis(names::vertical, 1.f);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    ASSERT_TRUE(m.grounded) << "frame " << i;
  }
  EXPECT_NEAR(feet().y, 0.f, kRest);
  EXPECT_TRUE(landings.empty());
}

}  // namespace
}  // namespace movement_test
