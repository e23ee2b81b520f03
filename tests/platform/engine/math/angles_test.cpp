/*
 * Checks the float angle helpers against tables of worked results, in degrees, and a fast
 * remainder against std::fmod. The remainder has to match bit for bit, while the table tests use
 * EXPECT_FLOAT_EQ, which allows a few units of rounding and treats both zeros as equal.
 */
#include "platform/engine/math/angles.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine::math {
namespace {

struct Case {
  float a, b, expected;
};

// The same bits as std::fmod everywhere: the short cut's edges, signed zeros, NaN and
// infinities, and a sweep across several periods either way.
TEST(FmodNear, GivesTheLibrarysBits) {
  std::vector<std::pair<float, float>> cases = {
      {0.0f, 360.0f},
      {-0.0f, 360.0f},
      {360.0f, 360.0f},
      {-360.0f, 360.0f},
      {720.0f, 360.0f},
      {-720.0f, 360.0f},
      {1e30f, 360.0f},
      {-1e-40f, 360.0f},
      {NAN, 360.0f},
      {INFINITY, 360.0f},
      {-INFINITY, 6.2831855f},
      {std::nextafter(720.0f, 0.0f), 360.0f},
      {std::nextafter(360.0f, 0.0f), 360.0f},
      {std::nextafter(6.2831855f, 10.0f), 6.2831855f},
  };
  // The range spans a little over four periods each way, and the step does not divide the period,
  // so the remainders vary from one period to the next.
  for (float a = -1500.0f; a <= 1500.0f; a += 0.37f) cases.push_back({a, 360.0f});
  for (float a = -20.0f; a <= 20.0f; a += 0.0011f) cases.push_back({a, 6.2831855f});
  for (const auto& [a, b] : cases) {
    const float want = std::fmod(a, b), got = fmod_near(a, b);
    // NaN is unequal even to itself and its bits may vary, so only its kind is compared. Infinite
    // dividends come here too, as their remainder is NaN.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << a;
      continue;
    }
    // Comparing with == would let a wrong zero sign pass: the remainder of -360 by 360 is -0,
    // which equals 0 but has other bits.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
        << a << " mod " << b << ": " << got << " against " << want;
  }
}

TEST(Repeat, WrapsIntoHalfOpenPeriod) {
  const std::vector<Case> cases = {
      {370, 360, 10}, {-10, 360, 350}, {720, 360, 0},    {0, 360, 0},
      {-720, 360, 0}, {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(repeat(c.a, c.b), c.expected) << c.a;
  // Just below a multiple can round up to the period itself; it must come back as 0 instead.
  const float r = repeat(-1e-6f, 360.0f);
  // Floats just below 360 lie about 3e-5 apart, so 360 - 1e-6 cannot be held and rounds to 360.
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);
}

TEST(DeltaAngle, TakesTheShortestSignedTurn) {
  // The turn goes from the first angle to the second and lies above -180 up to and including 180.
  // Half a turn therefore reads as +180 either way, while 0 to 181 gives -179.
  const std::vector<Case> cases = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
      {0, 181, -179}, {0, 540, 180}, {1080, 0, 0},  {-90, 90, 180},
      {45, 45, 0},    {0, 359, -1},  {720, 10, 10}, {-350, 350, -20},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(delta_angle(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(LerpAngle, BlendsThroughZeroWithTClamped) {
  // The result is not wrapped: halfway along the +20 turn from 350 is 360, not 0. A t of 2 counts
  // as 1, so 10 with a turn of -20 gives -10, not 350.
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
  // Once the remaining turn fits in the step, the target comes back as given: 350 to 10 with step
  // 30 gives 10, and 0 to 720 gives 720. Otherwise the step is added to the current angle, so 170
  // towards -170 by 5 gives 175.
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
  // Whole turns go first, so 400 becomes 40 and stays within 60, while 100 is unchanged by the
  // remainder and is cut to 60. An angle of 360 gives 0 even where the upper limit is 360.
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
