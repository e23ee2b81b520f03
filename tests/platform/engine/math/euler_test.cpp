#include "platform/engine/math/euler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/engine/math/expect_math.hpp"

namespace engine::math {
namespace {

using testing::near_vec;
using testing::same_angle;
using testing::same_rotation;

struct Turn {
  glm::vec3 euler;
  glm::vec3 in;
  glm::vec3 out;
};

// Pairs of two angles tell the order apart: pitch-then-yaw and yaw-then-pitch send X to different
// places, and so do roll-then-yaw and yaw-then-roll.
TEST(Euler, AppliesRollThenPitchThenYaw) {
  const std::vector<Turn> cases = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw turns forward to the right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch looks down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll about the view axis
      {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // pitch leaves X, then yaw
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // roll X to Y, yaw leaves Y
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // roll X to Y, pitch Y to Z
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near_vec(from_euler(c.euler) * c.in, c.out, 1e-5f))
        << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
  }
}

TEST(Euler, ReadsBackEachAngleInZeroTo360) {
  struct Case {
    glm::vec3 in;
    glm::vec3 out;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{-30, -45, -10}, {330, 315, 350}},
      {{10, 370, 0}, {10, 10, 0}},
      {{0, 720, -720}, {0, 0, 0}},
      {{0, -1e-4f, 0}, {0, 360 - 1e-4f, 0}},
      {{45, 180, 0}, {45, 180, 0}},
      {{180, 0, 0}, {0, 180, 180}},
  };
  for (const auto& c : cases) {
    const glm::vec3 e = to_euler(from_euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      EXPECT_TRUE(same_angle(e[i], c.out[i], 2e-3f))
          << "axis " << i << " of (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
    }
  }
}

TEST(Euler, RoundTripsAnglesAwayFromThePoles) {
  for (float x = -85.0f; x <= 85.0f; x += 17.0f) {
    for (float y = -350.0f; y <= 350.0f; y += 70.0f) {
      for (float z = -170.0f; z <= 170.0f; z += 34.0f) {
        const glm::vec3 e = to_euler(from_euler(x, y, z));
        EXPECT_TRUE(same_angle(e.x, x, 1e-3f));
        EXPECT_TRUE(same_angle(e.y, y, 1e-3f));
        EXPECT_TRUE(same_angle(e.z, z, 1e-3f));
      }
    }
  }
}

// Near straight up or down yaw and roll blur together; the angles read back may differ from
// those put in, but must rebuild the same rotation.
TEST(Euler, RebuildsTheSameRotationNearAndPastThePoles) {
  const std::vector<float> pitches = {89.0f,  89.9f,  89.999f, 90.0f,   90.001f, 91.0f,  135.0f,
                                      180.0f, -89.9f, -90.0f,  -90.01f, 270.0f,  269.99f};
  for (float x : pitches) {
    for (float y : {0.0f, 30.0f, -150.0f}) {
      for (float z : {0.0f, 20.0f, 200.0f}) {
        const glm::quat q = from_euler(x, y, z);
        const glm::vec3 e = to_euler(q);
        EXPECT_TRUE(same_rotation(from_euler(e), q, 0.02f))
            << "(" << x << ", " << y << ", " << z << ") read as (" << e.x << ", " << e.y << ", "
            << e.z << ")";
      }
    }
  }
}

TEST(Euler, KeepsPitchYawAndRollJustShortOfThePole) {
  const glm::vec3 e = to_euler(from_euler(89.9f, 30.0f, 20.0f));
  EXPECT_TRUE(same_angle(e.x, 89.9f, 0.01f));
  EXPECT_TRUE(same_angle(e.y, 30.0f, 0.1f));
  EXPECT_TRUE(same_angle(e.z, 20.0f, 0.1f));
}

TEST(Euler, ReportsNoRollAtThePoles) {
  for (float pitch : {90.0f, -90.0f}) {
    const glm::quat q = from_euler(pitch, 30.0f, 20.0f);
    const glm::vec3 e = to_euler(q);
    EXPECT_TRUE(same_angle(e.x, pitch, 0.01f));
    EXPECT_TRUE(same_angle(e.z, 0.0f, 0.01f));
    EXPECT_TRUE(same_rotation(from_euler(e), q, 0.02f));
  }
}

TEST(Euler, PitchOnlyMatchesTheFullFormBitForBit) {
  // Includes angles past half a turn, where the cosine goes negative and signed zeros differ.
  for (float pitch = -725.f; pitch <= 725.f; pitch += 0.37f) {
    const glm::quat a = from_pitch(pitch), b = from_euler(pitch, 0.f, 0.f);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << pitch;
  }
}

TEST(Euler, FloatPitchTurnMatchesTheDoubleFormToRoundingAndMirrors) {
  for (float pitch = -725.f; pitch <= 725.f; pitch += 0.37f) {
    const glm::quat f = pitch_turn(pitch), d = from_pitch(pitch);
    // Large angles lose a little more in the float product of degrees and radians.
    const float tol = 4e-7f * std::max(1.f, std::abs(pitch) / 45.f);
    EXPECT_NEAR(f.w, d.w, tol) << pitch;
    EXPECT_NEAR(f.x, d.x, tol) << pitch;
    EXPECT_EQ(f.y, 0.f);
    EXPECT_EQ(f.z, 0.f);
    const glm::quat m = pitch_turn(-pitch);
    EXPECT_EQ(m.w, f.w) << pitch;
    EXPECT_EQ(m.x, -f.x) << pitch;
  }
}

}  // namespace
}  // namespace engine::math
