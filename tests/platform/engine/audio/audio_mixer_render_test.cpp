/*
 * Checks the stereo samples AudioMixer writes, by rendering short clips of known values and
 * comparing the interleaved left and right floats. A test adds a source, starts a voice, calls
 * update and then mixes, because a voice stays silent until an update has reported it. After that,
 * successive mix calls move the voice through its clip without further updates. Listener changes
 * and stops reach the next mix directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/audio/audio_mixer.hpp"

namespace engine {
namespace {

// Clips and the default output share this rate, so at pitch 1 one output frame uses one clip
// sample.
constexpr int kRate = 64;

ClipRef clip_of(std::vector<float> samples) {
  return std::make_shared<const AudioClip>("test", kRate, std::move(samples));
}

std::vector<float> render(AudioMixer& m, std::size_t frames, int rate = kRate) {
  std::vector<float> out(2 * frames, -9.0f);  // mix must overwrite, not add to, the buffer
  m.mix(out.data(), frames, rate);
  return out;
}

TEST(AudioMixerRenderTest, TwoDSourceIsCentredAtItsVolume) {
  AudioMixer m;
  AudioSource s;
  s.volume = 0.5f;
  s.position = {100, 0, 0};  // 2D: position plays no part
  const AudioSourceId id = m.add(s);
  m.play_one_shot(id, clip_of(std::vector<float>(32, 0.5f)));
  EXPECT_EQ(render(m, 4), std::vector<float>(8, 0.0f));  // not reported yet: silent
  m.update(0.0);
  // Clip value 0.5 × volume 0.5 gives 0.25 in both channels.
  for (float v : render(m, 8)) EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST(AudioMixerRenderTest, SpatialSourceOnTheRightFillsTheRightChannel) {
  AudioMixer m;
  AudioSource s;
  s.spatial_blend = 1.0f;
  s.rolloff = AudioRolloff::Linear;
  s.min_distance = 1.0f;
  s.max_distance = 9.0f;
  s.position = {5, 0, 0};  // half way out: gain 0.5
  const AudioSourceId id = m.add(s);
  m.play_one_shot(id, clip_of(std::vector<float>(32, 0.8f)));
  m.update(0.0);
  const auto out = render(m, 4);
  for (std::size_t f = 0; f < 4; ++f) {
    EXPECT_NEAR(out[2 * f], 0.0f, 1e-6f);
    // Sample 0.8 × rolloff (9 − 5) / (9 − 1) = 0.4, all of it on the right.
    EXPECT_NEAR(out[2 * f + 1], 0.4f, 1e-6f);
  }
  // Turning the listener round puts the source on the left.
  m.set_listener({.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0))});
  const auto turned = render(m, 1);
  EXPECT_NEAR(turned[0], 0.4f, 1e-5f);
  EXPECT_NEAR(turned[1], 0.0f, 1e-5f);
}

TEST(AudioMixerRenderTest, PitchResamplesAndAOneShotStopsAtItsEnd) {
  AudioMixer m;
  AudioSource s;
  s.pitch = 2.0f;
  const AudioSourceId id = m.add(s);
  std::vector<float> ramp(8);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.1f * static_cast<float>(i);
  m.play_one_shot(id, clip_of(ramp));
  m.update(0.0);
  // Two samples per frame use up the 8-sample ramp in four frames, which read indices 0, 2, 4 and
  // 6.
  const auto out = render(m, 6);
  const float expected[] = {0.0f, 0.2f, 0.4f,
                            0.6f, 0.0f, 0.0f};  // every other sample, then silence
  for (std::size_t f = 0; f < 6; ++f) {
    EXPECT_NEAR(out[2 * f], expected[f], 1e-6f) << f;
    EXPECT_NEAR(out[2 * f + 1], expected[f], 1e-6f) << f;
  }
}

TEST(AudioMixerRenderTest, ResamplesAcrossRatesAndContinuesBetweenCalls) {
  AudioMixer m;
  const AudioSourceId id = m.add();
  m.play_one_shot(id, clip_of({0.0f, 0.4f, 0.8f, 0.4f}));
  m.update(0.0);
  // Twice the clip's rate: halfway points are interpolated.
  const auto first = render(m, 3, 2 * kRate);
  const auto second = render(m, 3, 2 * kRate);
  // Each frame advances half a sample. The second call must resume at position 1.5, giving 0.6;
  // its last frame, at 2.5, lies between 0.8 and 0.4.
  const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.6f};
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_NEAR(first[2 * f], expected[f], 1e-6f) << f;
    EXPECT_NEAR(second[2 * f], expected[3 + f], 1e-6f) << f;
  }
}

TEST(AudioMixerRenderTest, LoopWrapsAndTheSumIsClamped) {
  AudioMixer m;
  AudioSource s;
  s.loop = true;
  s.clip = clip_of({0.5f, -0.5f});
  const AudioSourceId a = m.add(s);
  const AudioSourceId b = m.add(s);
  const AudioSourceId c = m.add(s);
  m.play(a);
  m.play(b);
  m.play(c);
  m.update(0.0);
  const auto out = render(m, 5);
  const float expected[] = {1.0f, -1.0f, 1.0f, -1.0f, 1.0f};  // 3 × ±0.5 clamped
  for (std::size_t f = 0; f < 5; ++f) EXPECT_FLOAT_EQ(out[2 * f], expected[f]) << f;
  // After stop, silence.
  m.stop(a);
  m.stop(b);
  m.stop(c);
  // No update comes between the stops and this mix, so stop must silence rendering at once.
  EXPECT_EQ(render(m, 2), std::vector<float>(4, 0.0f));
}

}  // namespace
}  // namespace engine
