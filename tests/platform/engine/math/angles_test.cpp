#include "platform/engine/math/angles.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace engine::math {
namespace {

struct Case {
  float a, b, expected;
};

TEST(Repeat, WrapsIntoHalfOpenPeriod) {
  const std::vector<Case> cases = {
      {370, 360, 10}, {-10, 360, 350}, {720, 360, 0},    {0, 360, 0},
      {-720, 360, 0}, {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(repeat(c.a, c.b), c.expected) << c.a;
  // Just below a multiple can round up to the period itself; it must come back as 0 instead.
  const float r = repeat(-1e-6f, 360.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);
}

TEST(DeltaAngle, TakesTheShortestSignedTurn) {
  const std::vector<Case> cases = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
      {0, 181, -179}, {0, 540, 180}, {1080, 0, 0},  {-90, 90, 180},
      {45, 45, 0},    {0, 359, -1},  {720, 10, 10}, {-350, 350, -20},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(delta_angle(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(LerpAngle, BlendsThroughZeroWithTClamped) {
  EXPECT_FLOAT_EQ(lerp_angle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(lerp_angle(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(lerp_angle(10, 350, 2.0f), -10);
  EXPECT_FLOAT_EQ(lerp_angle(10, 350, -1.0f), 10);
  EXPECT_FLOAT_EQ(lerp_angle(0, 90, 0.5f), 45);
}

TEST(MoveTowardsAngle, TurnsTheShortWay) {
  struct Step {
    float current, target, max_delta, expected;
  };
  const std::vector<Step> cases = {
      {350, 10, 5, 355}, {350, 10, 30, 10}, {0, 90, 10, 10},     {0, 270, 10, -10},
      {10, 10, 0, 10},   {0, 720, 1, 720},  {170, -170, 5, 175},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(move_towards_angle(c.current, c.target, c.max_delta), c.expected)
        << c.current << " -> " << c.target;
  }
}

TEST(ClampAngle, TakesTheTruncatedRemainderThenClamps) {
  struct Limit {
    float angle, min, max, expected;
  };
  const std::vector<Limit> cases = {
      {370, -360, 360, 10},
      {-370, -360, 360, -10},
      {720, -360, 360, 0},
      {360, -360, 360, 0},
      {400, -60, 60, 40},
      {-400, -60, 60, -40},
      {100, -60, 60, 60},
      {-100, -60, 60, -60},
      {30, -60, 60, 30},
      // The remainder keeps the sign of the angle: 350 is not read as -10.
      {350, -60, 60, 60},
      {-350, -60, 60, -60},
      {1090, -360, 360, 10},
      {20, 50, 10, 50},  // crossed limits give min
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(clamp_angle(c.angle, c.min, c.max), c.expected)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
  }
}

}  // namespace
}  // namespace engine::math
