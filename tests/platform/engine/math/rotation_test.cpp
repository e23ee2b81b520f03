#include "platform/engine/math/rotation.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "tests/platform/engine/math/expect_math.hpp"

namespace engine::math {
namespace {

using testing::near_vec;
using testing::same_rotation;

TEST(Rotation, PositiveYawTurnsForwardToRight) {
  EXPECT_TRUE(near_vec(angle_axis(90, kUp) * kForward, kRight, 1e-6f));
  const glm::quat yaw = from_euler(0, 90, 0);
  EXPECT_TRUE(near_vec(forward(yaw), {1, 0, 0}, 1e-6f));
  EXPECT_TRUE(near_vec(right(yaw), {0, 0, -1}, 1e-6f));
  EXPECT_TRUE(near_vec(up(yaw), {0, 1, 0}, 1e-6f));
  EXPECT_TRUE(same_rotation(angle_axis(30, {0, 0, 0}), identity_rotation(), 1e-6f));
}

TEST(LookRotation, FacesEachAxisWithUpKeptUp) {
  struct Case {
    glm::vec3 forward;
    glm::vec3 euler;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, {0, 0, 0}},    {{1, 0, 0}, {0, 90, 0}}, {{0, 0, -1}, {0, 180, 0}},
      {{-1, 0, 0}, {0, 270, 0}}, {{0, 0, 7}, {0, 0, 0}},  {{0, -1, 1}, {45, 0, 0}},
      {{1, 0, 1}, {0, 45, 0}},
  };
  for (const auto& c : cases) {
    const glm::quat q = look_rotation(c.forward);
    EXPECT_TRUE(same_rotation(q, from_euler(c.euler), 1e-3f))
        << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")";
    EXPECT_TRUE(near_vec(forward(q), glm::normalize(c.forward), 1e-5f));
  }
}

TEST(LookRotation, KeepsRightLevelForAnySlantedForward) {
  for (const glm::vec3 f :
       {glm::vec3(1, 1, 1), glm::vec3(-2, 0.5f, 0.3f), glm::vec3(0.1f, -3, 1)}) {
    const glm::quat q = look_rotation(f);
    EXPECT_TRUE(near_vec(forward(q), glm::normalize(f), 1e-5f));
    EXPECT_NEAR(right(q).y, 0.0f, 1e-5f);
    EXPECT_GT(up(q).y, 0.0f);
  }
}

TEST(LookRotation, HandlesZeroAndVerticalForwardAndOtherUps) {
  EXPECT_TRUE(same_rotation(look_rotation({0, 0, 0}), identity_rotation(), 1e-6f));
  for (const glm::vec3 f : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
    const glm::quat q = look_rotation(f);
    EXPECT_TRUE(near_vec(forward(q), glm::normalize(f), 1e-5f));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  // Looking straight up or down is a pure pitch, not a spin about the view axis.
  EXPECT_TRUE(same_rotation(look_rotation({0, 1, 0}), from_euler(-90, 0, 0), 1e-3f));
  EXPECT_TRUE(same_rotation(look_rotation({0, -1, 0}), from_euler(90, 0, 0), 1e-3f));
  const glm::quat rolled = look_rotation({0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(near_vec(up(rolled), {1, 0, 0}, 1e-5f));
  EXPECT_TRUE(near_vec(forward(rolled), {0, 0, 1}, 1e-5f));
}

TEST(FromToRotation, TakesTheShortestTurn) {
  struct Case {
    glm::vec3 from, to;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -3, 0}},
      {{1, 2, 3}, {1, 2, 3}}, {{1, 0, 0}, {0, 1, 1}},
  };
  for (const auto& c : cases) {
    const glm::quat q = from_to_rotation(c.from, c.to);
    EXPECT_TRUE(near_vec(q * glm::normalize(c.from), glm::normalize(c.to), 1e-5f));
    EXPECT_NEAR(angle(q, identity_rotation()), angle(c.from, c.to), 1e-3f);
  }
  // Turning forward round to back goes about the vertical, so up stays up.
  EXPECT_TRUE(near_vec(up(from_to_rotation({0, 0, 1}, {0, 0, -1})), {0, 1, 0}, 1e-5f));
  EXPECT_TRUE(same_rotation(from_to_rotation({0, 0, 0}, {1, 0, 0}), identity_rotation(), 1e-6f));
}

TEST(VectorAngle, MeasuresDegreesAndItsSign) {
  struct Case {
    glm::vec3 a, b;
    float degrees;
  };
  const float small = 0.01f * 3.14159265f / 180.0f;
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {3, 0, 0}, 0},
      {{1, 0, 0}, {0, 0, 0}, 0},
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{1, 0, 0}, {1, 1, 0}, 45},
      // acos of a float cosine would read this as 0
      {{1, 0, 0}, {std::cos(small), std::sin(small), 0}, 0.01f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-4f);
    // Half a turn has no side; everything short of it does.
    if (c.degrees < 180) {
      EXPECT_NEAR(signed_angle(c.a, c.b, {0, 0, 1}), c.degrees, 1e-4f);
      EXPECT_NEAR(signed_angle(c.b, c.a, {0, 0, 1}), -c.degrees, 1e-4f);
    }
  }
  EXPECT_NEAR(signed_angle(kForward, kRight, kUp), 90, 1e-4f);
  EXPECT_NEAR(signed_angle(kRight, kForward, kUp), -90, 1e-4f);
  EXPECT_NEAR(signed_angle(kForward, kRight, -kUp), -90, 1e-4f);
}

TEST(RotateTowards, TurnsByAtMostTheStep) {
  const glm::quat from = identity_rotation();
  const glm::quat to = from_euler(0, 90, 0);
  EXPECT_NEAR(angle(from, to), 90, 1e-3f);
  EXPECT_NEAR(angle(to, -to), 0, 1e-3f);
  EXPECT_TRUE(same_rotation(rotate_towards(from, to, 30), from_euler(0, 30, 0), 1e-3f));
  EXPECT_TRUE(same_rotation(rotate_towards(from, to, 120), to, 1e-6f));
  EXPECT_TRUE(same_rotation(rotate_towards(from, to, 0), from, 1e-3f));
  EXPECT_TRUE(same_rotation(rotate_towards(to, to, 5), to, 1e-6f));
  // The short way from yaw 10 to yaw 350 passes through 0.
  EXPECT_TRUE(same_rotation(rotate_towards(from_euler(0, 10, 0), from_euler(0, 350, 0), 10),
                            identity_rotation(), 1e-3f));
}

// The closed form of a yaw-only turn against the general path it stands in for: look rotation,
// shortest-arc slerp, yaw kept through Euler angles. Starts on both sides of 0/360 and 180,
// goals a hair, a little, a lot and nearly half a turn away either way, steps up to past 1.
TEST(TurnYawTowards, MatchesTheGeneralInterpolationKeepingOnlyYaw) {
  const float starts[] = {0.f, 10.f, 179.5f, 180.5f, 300.f, 359.9f};
  const float offsets[] = {0.01f, -0.01f, 1.f, -3.f, 45.f, -90.f, 135.f, -179.f, 179.f, 180.f};
  const float steps[] = {0.f, 0.05f, 1.f / 3.f, 0.9f, 1.f, 1.7f};
  for (const float start : starts) {
    for (const bool negated : {false, true}) {
      glm::quat from = from_euler(0, start, 0);
      if (negated) from = -from;  // the same rotation stored the other way round
      ASSERT_TRUE(is_pure_yaw(from));
      for (const float offset : offsets) {
        const float goal = (start + offset) * 0.017453292519943295f;
        const glm::vec3 flat{7.f * std::sin(goal), 0.f, 7.f * std::cos(goal)};
        for (const float t : steps) {
          const glm::quat general =
              from_euler(0, to_euler(slerp(from, look_rotation(flat), t)).y, 0);
          const glm::quat fast = turn_yaw_towards(from, flat, t);
          const std::string at = "start " + std::to_string(start) + (negated ? " negated" : "") +
                                 ", offset " + std::to_string(offset) + ", t " + std::to_string(t);
          EXPECT_TRUE(is_pure_yaw(fast)) << at;
          // Stored alike, not only the same rotation: the yaw in [0, 360) and its half-angle.
          // Opposite goals (180) are a tie the two may break either way.
          if (offset == 180.f && t > 0.f) continue;
          EXPECT_NEAR(fast.w, general.w, 2e-6f) << at;
          EXPECT_NEAR(fast.y, general.y, 2e-6f) << at;
        }
      }
    }
  }
  EXPECT_FALSE(is_pure_yaw(from_euler(1, 30, 0)));
  EXPECT_FALSE(is_pure_yaw(from_euler(0, 30, 1)));
}

}  // namespace
}  // namespace engine::math

namespace {

TEST(Rotation, YawAndPitchOfDirections) {
  struct Case {
    glm::vec3 direction;
    float yaw, pitch;
  };
  const Case cases[] = {
      {{0, 0, 1}, 0, 0},    {{1, 0, 0}, 90, 0},  {{-1, 0, 0}, -90, 0},
      {{0, 0, -1}, 180, 0}, {{1, 0, 1}, 45, 0},  {{0, -1, 1}, 0, 45},
      {{0, 1, 1}, 0, -45},  {{0, -1, 0}, 0, 90}, {{3, 0, 3}, 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.direction.x << " " << c.direction.y << " " << c.direction.z);
    EXPECT_NEAR(engine::math::yaw_of(c.direction), c.yaw, 1e-4f);
    EXPECT_NEAR(engine::math::pitch_of(c.direction), c.pitch, 1e-4f);
    // A rotation by those angles points +Z back along the direction.
    const glm::vec3 back = engine::math::from_euler(c.pitch, c.yaw, 0.f) * engine::math::kForward;
    EXPECT_LT(glm::distance(back, glm::normalize(c.direction)), 1e-4f);
  }
}

}  // namespace
