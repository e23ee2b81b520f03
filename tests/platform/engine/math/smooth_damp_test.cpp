/*
 * Tests the spring that moves a value toward a target over repeated frames. The caller owns the
 * velocity: smooth_damp reads it and writes it back, so the same variable has to be passed on each
 * frame for the motion to continue. The tests compare the path with the exact spring formula, then
 * cover paused frames, huge steps, a speed cap and a missing smoothing time. Scalar and vector
 * forms are held to the same rules.
 */
#include "platform/engine/math/smooth_damp.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/platform/engine/math/expect_math.hpp"

namespace engine::math {
namespace {

using testing::near_vec;

// Runs the spring from `start` toward `target` for `seconds` at `fps`.
float settle(float start, float target, float smooth_time, float seconds, float fps) {
  // The spring starts at rest, and velocity lives outside the loop because it carries the motion
  // from one frame to the next.
  float value = start, velocity = 0.0f;
  // Rounded, because a product such as 0.15 * 240 may fall just under 36 and a plain cast would
  // then lose a frame.
  const int frames = static_cast<int>(std::lround(seconds * fps));
  for (int i = 0; i < frames; ++i)
    value = smooth_damp(value, target, velocity, smooth_time, 1 / fps);
  return value;
}

TEST(SmoothDamp, NoSmoothingTimeReachesTargetAtOnce) {
  // A tiny or negative time counts as no smoothing too. The leftover velocity must be cleared, or
  // it would push the value off the target later.
  for (float smooth_time : {0.0f, 1e-5f, -1.0f}) {
    float v = 7.0f;
    EXPECT_EQ(smooth_damp(0.0f, 5.0f, v, smooth_time, 0.016f), 5.0f) << smooth_time;
    EXPECT_EQ(v, 0.0f);
    glm::vec3 vv(1, 2, 3);
    EXPECT_EQ(smooth_damp(glm::vec3(0), glm::vec3(4, 5, 6), vv, smooth_time, 0.016f),
              glm::vec3(4, 5, 6));
    EXPECT_EQ(vv, glm::vec3(0));
  }
  // Also when the frame itself is paused.
  float v = 3.0f;
  // With both times at zero, the jump to the target wins over the rule that a paused frame changes
  // nothing.
  EXPECT_EQ(smooth_damp(0.0f, 5.0f, v, 0.0f, 0.0f), 5.0f);
}

TEST(SmoothDamp, PausedFrameChangesNothing) {
  float v = 2.0f;
  EXPECT_EQ(smooth_damp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(v, 2.0f);
  glm::vec3 vv(1, 0, 0);
  EXPECT_EQ(smooth_damp(glm::vec3(1), glm::vec3(5), vv, 0.3f, 0.0f), glm::vec3(1));
  EXPECT_EQ(vv, glm::vec3(1, 0, 0));
}

// A critically damped spring with time constant T/2 leaves (1 + 2t/T) e^(-2t/T) of the gap.
TEST(SmoothDamp, ApproachesLikeACriticallyDampedSpring) {
  const float smooth_time = 0.3f;
  // At t = 0.3 x is 2, so 3 * e^-2 = 0.406 of the gap is left and the value is near 5.94.
  for (float t : {0.15f, 0.3f, 0.6f, 1.2f}) {
    const float x = 2.0f * t / smooth_time;
    const float left = (1.0f + x) * std::exp(-x);
    EXPECT_NEAR(settle(0, 10, smooth_time, t, 240) / 10, 1 - left, 0.01f) << t;
  }
  EXPECT_NEAR(settle(0, 10, smooth_time, 3.0f, 60), 10, 1e-3f);
}

TEST(SmoothDamp, BarelyDependsOnFrameRate) {
  const float slow = settle(0, 10, 0.5f, 0.5f, 20);
  const float fast = settle(0, 10, 0.5f, 0.5f, 200);
  // Both runs last half a second, one in 10 steps and the other in 100, and may differ by 1 % of
  // the gap.
  EXPECT_NEAR(slow, fast, 0.1f);
}

TEST(SmoothDamp, ApproachesMonotonicallyWithoutOvershoot) {
  float value = 0.0f, velocity = 0.0f, previous = 0.0f;
  for (int i = 0; i < 300; ++i) {
    value = smooth_damp(value, 10.0f, velocity, 0.2f, 1.0f / 60);
    EXPECT_GE(value, previous);
    EXPECT_LE(value, 10.0f);
    previous = value;
  }
}

TEST(SmoothDamp, LargeStepsAndFastApproachesStopAtTheTarget) {
  struct Case {
    float value, target, velocity, dt;
  };
  // Covers both directions, frames far longer than the smoothing time, speeds that would carry the
  // value past the target in one step, and a start moving away from it.
  const std::vector<Case> cases = {
      {0, 10, 0, 0.5f}, {0, 10, 0, 10},      {0, 10, 0, 1000}, {0, 10, 500, 0.1f},
      {0, 10, 50, 1},   {10, 0, -500, 0.1f}, {10, 0, 0, 1e6f}, {0, 10, -50, 5},
  };
  for (const auto& c : cases) {
    float velocity = c.velocity;
    const float out = smooth_damp(c.value, c.target, velocity, 0.3f, c.dt);
    ASSERT_TRUE(std::isfinite(out));
    ASSERT_TRUE(std::isfinite(velocity));
    // Never on the far side of the target from where it started.
    EXPECT_GE((out - c.target) * (c.value - c.target), 0.0f)
        << c.value << " -> " << c.target << " v " << c.velocity << " dt " << c.dt << " gave "
        << out;
    // A value stopped at the target has to lose its speed as well, or the next frame would carry
    // it through.
    if (out == c.target) {
      EXPECT_EQ(velocity, 0.0f);
    }
  }
}

TEST(SmoothDamp, StartingOnTheTargetKeepsItsMomentum) {
  float velocity = 5.0f;
  // The gap is zero but the speed is not, so the value must drift off the target; the overshoot
  // stop must not mistake this for a crossing.
  const float out = smooth_damp(0.0f, 0.0f, velocity, 0.3f, 0.016f);
  EXPECT_GT(out, 0.0f);
  EXPECT_GT(velocity, 0.0f);
}

TEST(SmoothDamp, MaxSpeedCapsTheApproach) {
  const float dt = 0.01f;
  float value = 0, velocity = 0, free_value = 0, free_velocity = 0;
  for (int i = 0; i < 100; ++i) {
    // The last argument caps the speed at 2, so a frame of 0.01 moves at most 0.02 and the whole
    // second at most about 2. The uncapped run gets to about 59 in that time.
    const float next = smooth_damp(value, 100.0f, velocity, 1.0f, dt, 2.0f);
    EXPECT_LE((next - value) / dt, 2.0f + 1e-3f);
    value = next;
    free_value = smooth_damp(free_value, 100.0f, free_velocity, 1.0f, dt);
  }
  EXPECT_GT(value, 0.5f);
  EXPECT_GT(free_value, 10 * value);
}

TEST(SmoothDamp, VectorsMoveStraightAndStopAtTheTarget) {
  const glm::vec3 target(3, 0, 4);
  glm::vec3 value(0), velocity(0);
  for (int i = 0; i < 30; ++i) {
    value = smooth_damp(value, target, velocity, 0.25f, 1.0f / 60);
    // Stays on the segment from the start to the target.
    EXPECT_NEAR(glm::length(glm::cross(value, target)), 0.0f, 1e-4f);
    EXPECT_LE(glm::length(value), 5.0f + 1e-5f);
  }
  // 30 frames are 0.5 s, so x = 2 * 0.5 / 0.25 = 4 and about 91 % of the distance of 5 is covered.
  EXPECT_NEAR(glm::length(value) / 5, 1 - (1 + 4.0f) * std::exp(-4.0f), 0.02f);

  // At this speed one step of 0.5 would travel far beyond x = 1, so the vector form has to stop on
  // the target and clear its velocity.
  glm::vec3 fast(100, 0, 0);
  const glm::vec3 out = smooth_damp(glm::vec3(0), glm::vec3(1, 0, 0), fast, 0.3f, 0.5f);
  EXPECT_TRUE(near_vec(out, {1, 0, 0}, 1e-6f));
  EXPECT_EQ(fast, glm::vec3(0));

  glm::vec3 capped_v(0);
  const glm::vec3 capped =
      smooth_damp(glm::vec3(0), glm::vec3(100, 0, 0), capped_v, 1.0f, 0.01f, 2.0f);
  EXPECT_LE(glm::length(capped) / 0.01f, 2.0f + 1e-3f);
  EXPECT_GT(glm::length(capped), 0.0f);
}

}  // namespace
}  // namespace engine::math
