/*
 * Checks the pure functions that turn an AudioSource and a listener into loudness and stereo
 * balance, without a mixer. Distance gain and pan are tested apart: rolloff_gain and
 * gain_at_listener give the level, while pan_for gives left and right factors that leave distance
 * out. Tables of cases cover the ranges, their ends and values outside them.
 */
#include "platform/engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// With these distances the linear gain is (10 − d) / 8 between 2 and 10, so d = 6 gives 0.5.
AudioSource spatial(float blend, AudioRolloff rolloff = AudioRolloff::Linear) {
  AudioSource s;
  s.spatial_blend = blend;
  s.rolloff = rolloff;
  s.min_distance = 2.0f;
  s.max_distance = 10.0f;
  return s;
}

TEST(AudioSourceTest, GainAtListenerBlendsLinearRolloff) {
  struct Case {
    float blend;
    float volume;
    float distance;
    float gain;
  };
  // The blend mixes unit gain with the rolloff: at blend 0.5 and distance 6, 0.5 × 1 + 0.5 × 0.5 =
  // 0.75. Volume 1.5 counts as 1, and blend 2 as fully 3D.
  const Case cases[] = {
      {1.0f, 1.0f, 0.0f, 1.0f},  {1.0f, 1.0f, 2.0f, 1.0f},  // full up to min_distance
      {1.0f, 1.0f, 6.0f, 0.5f},  {1.0f, 1.0f, 8.0f, 0.25f},
      {1.0f, 1.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 25.0f, 0.0f},  // silent from max_distance
      {1.0f, 0.8f, 6.0f, 0.4f},  {0.5f, 1.0f, 6.0f, 0.75f},
      {0.5f, 1.0f, 25.0f, 0.5f}, {0.0f, 0.7f, 1e4f, 0.7f},   // 2D ignores distance
      {1.0f, 1.5f, 0.0f, 1.0f},  {2.0f, 1.0f, 25.0f, 0.0f},  // clamped to 0..1
  };
  const glm::vec3 listener(3.0f, 1.0f, -4.0f);
  for (const Case& k : cases) {
    AudioSource s = spatial(k.blend);
    s.volume = k.volume;
    // (0.6, 0, 0.8) has length 1, so the source lies exactly k.distance from the listener.
    s.position = listener + glm::vec3(0.6f, 0.0f, 0.8f) * k.distance;
    EXPECT_NEAR(gain_at_listener(s, listener), k.gain, 1e-5f)
        << "blend " << k.blend << " volume " << k.volume << " distance " << k.distance;
  }
}

TEST(AudioSourceTest, LogarithmicRolloffHoldsPastMaxDistance) {
  const AudioSource s = spatial(1.0f, AudioRolloff::Logarithmic);
  EXPECT_FLOAT_EQ(rolloff_gain(s, 1.0f), 1.0f);
  // The gain is min_distance / distance: 2 / 4 = 0.5 and 2 / 10 = 0.2. Beyond max_distance the
  // value at 10 is kept.
  EXPECT_FLOAT_EQ(rolloff_gain(s, 4.0f), 0.5f);
  EXPECT_FLOAT_EQ(rolloff_gain(s, 10.0f), 0.2f);
  EXPECT_FLOAT_EQ(rolloff_gain(s, 100.0f), 0.2f);
}

TEST(AudioSourceTest, MuteSilencesEvenA2DSource) {
  AudioSource s;
  s.mute = true;
  EXPECT_EQ(gain_at_listener(s, glm::vec3(0.0f)), 0.0f);
}

TEST(AudioSourceTest, PanFollowsTheListenersOwnAxes) {
  // A turn of +90° about Y carries the forward axis +Z onto +X.
  const glm::quat facing_x = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  struct Case {
    const char* what;
    float blend;
    glm::quat listener_rotation;
    glm::vec3 source;
    float left;
    float right;
  };
  // At pan 0.5 the left factor is √2 × cos 67.5° ≈ 0.5412; the right, √2 × sin 67.5° ≈ 1.31, is
  // capped at 1.
  const Case cases[] = {
      {"right", 1.0f, glm::identity<glm::quat>(), {5, 0, 0}, 0.0f, 1.0f},
      {"left", 1.0f, glm::identity<glm::quat>(), {-5, 0, 0}, 1.0f, 0.0f},
      {"ahead", 1.0f, glm::identity<glm::quat>(), {0, 0, 5}, 1.0f, 1.0f},
      {"behind", 1.0f, glm::identity<glm::quat>(), {0, 0, -5}, 1.0f, 1.0f},
      {"2D on the right", 0.0f, glm::identity<glm::quat>(), {5, 0, 0}, 1.0f, 1.0f},
      // Half 3D: pan 0.5, equal-power, centre kept at unit gain.
      {"half 3D on the right", 0.5f, glm::identity<glm::quat>(), {5, 0, 0}, 0.5411961f, 1.0f},
      // Turned right (yaw +90) the listener faces +X; -Z is then on its right.
      {"turned, ahead", 1.0f, facing_x, {5, 0, 0}, 1.0f, 1.0f},
      {"turned, right", 1.0f, facing_x, {0, 0, -5}, 0.0f, 1.0f},
  };
  for (const Case& k : cases) {
    AudioSource s;
    s.spatial_blend = k.blend;
    // The listener stands away from the origin, so a pan taken from the world position would fail.
    s.position = glm::vec3(1, 2, 3) + k.source;
    const StereoPan p = pan_for(s, {.position = {1, 2, 3}, .rotation = k.listener_rotation});
    EXPECT_NEAR(p.left, k.left, 1e-5f) << k.what;
    EXPECT_NEAR(p.right, k.right, 1e-5f) << k.what;
  }
}

}  // namespace
}  // namespace engine
