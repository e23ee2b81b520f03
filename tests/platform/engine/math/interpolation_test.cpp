/*
 * Checks the scalar, vector and quaternion blends against results worked out by hand. Scalar cases
 * sit in tables of one shared row type, and each test loops over its table and prints the inputs
 * when a row fails. Vectors and rotations go through near_vec and same_rotation, so q and -q count
 * as equal. Clamped and unclamped variants are tested apart, with t outside 0 to 1 telling them
 * apart.
 */
#include "platform/engine/math/interpolation.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/math/euler.hpp"
#include "tests/platform/engine/math/expect_math.hpp"

namespace engine::math {
namespace {

using testing::near_vec;
using testing::same_rotation;

// The meaning of t changes with the test: a blend factor for lerp and smooth_step, the value to
// locate for inverse_lerp, and the largest step for move_towards.
struct Blend {
  float a, b, t, expected;
};

TEST(Lerp, ClampsTToZeroOne) {
  const std::vector<Blend> cases = {
      {0, 10, 0.25f, 2.5f}, {0, 10, -1, 0},   {0, 10, 2, 10},
      {10, 0, 0.25f, 7.5f}, {-4, 4, 0.5f, 0}, {3, 3, 0.7f, 3},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  }
  EXPECT_TRUE(near_vec(lerp(glm::vec3(0), glm::vec3(2, 4, -6), 1.5f), {2, 4, -6}, 1e-6f));
  EXPECT_TRUE(near_vec(lerp(glm::vec3(0), glm::vec3(2, 4, -6), 0.5f), {1, 2, -3}, 1e-6f));
  // A t of -3 is held at 0, so the start comes back exactly, fourth component included.
  const glm::vec4 c = lerp(glm::vec4(0, 0, 0, 1), glm::vec4(1, 0.5f, 0, 0), -3.0f);
  EXPECT_EQ(c, glm::vec4(0, 0, 0, 1));
}

TEST(Lerp, UnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(lerp_unclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(lerp_unclamped(0, 10, -0.5f), -5);
  EXPECT_TRUE(near_vec(lerp_unclamped(glm::vec3(1), glm::vec3(2), 3.0f), glm::vec3(4), 1e-6f));
}

TEST(InverseLerp, FindsTAndClampsIt) {
  // Falling ranges count from a as well: 2.5 in 10..0 is (2.5 - 10) / (0 - 10) = 0.75. With equal
  // ends that division has a zero divisor, and the answer must be 0 whatever the value.
  const std::vector<Blend> cases = {
      {0, 10, 2.5f, 0.25f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0},
      {0, 10, 50, 1},       {4, 4, 4, 0},         {4, 4, 9, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(inverse_lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  }
}

TEST(SmoothStep, EasesWithTheSameEnds) {
  // The curve is 3t^2 - 2t^3. At t = 0.25 it gives 0.1875 - 0.03125 = 0.15625, so 0..10 yields
  // 1.5625; at 0.75 it gives 0.84375, so 2..-2 yields 2 - 4 * 0.84375 = -1.375.
  const std::vector<Blend> cases = {
      {0, 10, 0, 0},  {0, 10, 1, 10}, {0, 10, 0.5f, 5},        {0, 10, 0.25f, 1.5625f},
      {0, 10, -2, 0}, {0, 10, 7, 10}, {2, -2, 0.75f, -1.375f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(smooth_step(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  }
}

TEST(Slerp, FollowsTheShortArcWithTClamped) {
  const glm::quat a = from_euler(0, 0, 0);
  const glm::quat b = from_euler(0, 90, 0);
  EXPECT_TRUE(same_rotation(slerp(a, b, 0.5f), from_euler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(same_rotation(slerp(a, b, 0.25f), from_euler(0, 22.5f, 0), 1e-3f));
  EXPECT_TRUE(same_rotation(slerp(a, b, -1.0f), a, 1e-3f));
  EXPECT_TRUE(same_rotation(slerp(a, b, 3.0f), b, 1e-3f));
  // -b is the same rotation; the blend must not take the 270-degree way round.
  EXPECT_TRUE(same_rotation(slerp(a, -b, 0.5f), from_euler(0, 45, 0), 1e-3f));
  // Yaw 350 from yaw 10 is a 20-degree turn through 0.
  EXPECT_TRUE(same_rotation(slerp(from_euler(0, 10, 0), from_euler(0, 350, 0), 0.5f), a, 1e-3f));
  EXPECT_TRUE(same_rotation(slerp_unclamped(a, b, 2.0f), from_euler(0, 180, 0), 1e-2f));
}

TEST(Slerp, StaysUnitLengthForNearlyEqualRotations) {
  const glm::quat a = from_euler(10, 20, 30);
  // Only 0.01 degrees of yaw apart, where the sine that slerp normally divides by is almost zero.
  const glm::quat b = from_euler(10, 20.01f, 30);
  for (float t : {0.0f, 0.3f, 1.0f}) {
    EXPECT_NEAR(glm::length(slerp(a, b, t)), 1.0f, 1e-6f);
    EXPECT_TRUE(same_rotation(slerp(a, b, t), a, 0.02f));
  }
}

TEST(MoveTowards, StepsByAtMostMaxDeltaAndLandsExactly) {
  const std::vector<Blend> cases = {
      // a = current, b = target, t = max delta
      {0, 10, 3, 3},
      {0, 10, 20, 10},
      {10, 0, 3, 7},
      {5, 5, 1, 5},
      {0, 10, 10, 10},
      {0, 10, -1, -1},  // a negative step backs away
      {0.1f, 0.3f, 0.2f, 0.3f},
  };
  for (const auto& c : cases) {
    // Compared exactly, since callers can only test for arrival with == if the last step returns
    // the target itself.
    EXPECT_EQ(move_towards(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  }
}

TEST(MoveTowards, VectorsStepAlongTheLine) {
  const glm::vec3 from(0, 0, 0), to(3, 4, 0);
  // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
  EXPECT_TRUE(near_vec(move_towards(from, to, 1.0f), {0.6f, 0.8f, 0}, 1e-6f));
  EXPECT_EQ(move_towards(from, to, 5.0f), to);
  EXPECT_EQ(move_towards(from, to, 50.0f), to);
  // No distance is left here, so scaling by step / distance would give NaN, which equals nothing
  // and would fail these checks.
  EXPECT_EQ(move_towards(to, to, 1.0f), to);
  EXPECT_EQ(move_towards(to, to, 0.0f), to);
}

}  // namespace
}  // namespace engine::math
