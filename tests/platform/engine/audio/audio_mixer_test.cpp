/*
 * Checks the life of voices in AudioMixer through the start and stop events it sends to a
 * RecordingOutput. Play calls return a voice id at once, but the start is reported by the next
 * update, stamped with that update's time and the source's state at that moment. Stops are
 * likewise reported by the following update, while queries such as is_playing reflect them
 * immediately. The fixture holds the recorder and the mixer, and tests advance time in fixed
 * steps, then match events to voices by id.
 */
#include "platform/engine/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/recording_output.hpp"

namespace engine {
namespace {

// Steps of 1/16 s and clips at 64 Hz keep every sum exact in binary.
constexpr double kDt = 1.0 / 16.0;

// The sample count is seconds × rate, so 0.25 s at 64 Hz makes 16 samples, all of the same value.
ClipRef clip(const std::string& name, double seconds, float value = 0.5f, int rate = 64) {
  return std::make_shared<const AudioClip>(
      name, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

// The recorder is declared before the mixer that holds its address, so it is constructed first and
// destroyed last. Keep that order.
struct MixerFixture : ::testing::Test {
  RecordingOutput rec;
  AudioMixer mixer{&rec};

  // The small tolerance prevents an extra step when time has reached t up to rounding. If t is
  // already past, nothing is updated.
  void run_until(double t) {
    while (mixer.time() < t - 1e-12) mixer.update(kDt);
  }
  // Seconds from a voice's reported start to its reported end.
  double lifetime(VoiceId v) const {
    // EXPECT_NE does not leave the function, so stop may still be null in the loop below; the
    // check there guards the dereference, and the result is then -1.
    const VoiceStopped* stop = rec.stop_of(v);
    EXPECT_NE(stop, nullptr) << "voice " << v << " never ended";
    for (const auto& s : rec.starts()) {
      if (s.voice == v && stop) return stop->time - s.time;
    }
    ADD_FAILURE() << "voice " << v << " never started";
    return -1.0;
  }
};

TEST_F(MixerFixture, OneShotLastsItsClipLengthOverPitch) {
  struct Case {
    double length;
    float pitch;
    double lasts;
  };
  const Case cases[] = {
      {0.5, 1.0f, 0.5}, {0.5, 2.0f, 0.25}, {0.5, 0.5f, 1.0}, {0.25, 4.0f, 0.0625}};
  for (const Case& k : cases) {
    AudioSource s;
    s.pitch = k.pitch;
    const AudioSourceId id = mixer.add(s);
    const VoiceId v = mixer.play_one_shot(id, clip("shot", k.length));
    ASSERT_NE(v, 0u);
    // Two seconds outlast the longest case, 0.5 s at pitch 0.5, which runs for 1 s.
    run_until(mixer.time() + 2.0);
    EXPECT_DOUBLE_EQ(lifetime(v), k.lasts) << "length " << k.length << " pitch " << k.pitch;
    EXPECT_EQ(rec.stop_of(v)->why, VoiceEnd::Finished);
    EXPECT_FALSE(mixer.is_playing(id));
    mixer.remove(id);
  }
}

TEST_F(MixerFixture, OneShotsOverlapTheMainVoice) {
  AudioSource s;
  s.clip = clip("hum", 1.0);
  s.loop = true;
  s.pitch = 2.0f;
  const AudioSourceId id = mixer.add(s);
  // Moves the clock off zero first, so the times checked below are absolute mixer times and not
  // just durations.
  mixer.update(kDt);

  const VoiceId main = mixer.play(id);
  const VoiceId a = mixer.play_one_shot(id, clip("a", 0.5));
  mixer.update(kDt);  // both start at 0.125
  const VoiceId b = mixer.play_one_shot(id, clip("b", 1.0));
  mixer.update(kDt);  // b starts at 0.1875
  EXPECT_EQ(mixer.voice_count(id), 3u);

  std::vector<std::size_t> counts;
  while (mixer.time() < 1.0) {
    mixer.update(kDt);
    counts.push_back(mixer.voice_count(id));
  }
  ASSERT_NE(rec.stop_of(a), nullptr);
  ASSERT_NE(rec.stop_of(b), nullptr);
  // The source's pitch of 2 applies to its one-shots too: 0.5 s of clip lasts 0.25 s, and b's 1 s
  // lasts 0.5 s.
  EXPECT_DOUBLE_EQ(rec.stop_of(a)->time, 0.125 + 0.25);
  EXPECT_DOUBLE_EQ(rec.stop_of(b)->time, 0.1875 + 0.5);
  EXPECT_EQ(rec.stop_of(main), nullptr);  // a loop plays on
  EXPECT_TRUE(mixer.is_playing(id));
  // The first count is taken at 0.25 s, before a ends at 0.375 s; the last at 1 s, after b ended
  // at 0.6875 s, leaving just the loop.
  EXPECT_EQ(counts.front(), 3u);
  EXPECT_EQ(counts.back(), 1u);

  ASSERT_EQ(rec.starts().size(), 3u);
  // The 1 s loop at pitch 2 wraps during the run, and a wrap must not be reported as a new start.
  EXPECT_EQ(rec.count("hum"), 1u);
  EXPECT_TRUE(rec.starts()[0].loop);
  EXPECT_FALSE(rec.starts()[0].one_shot);
  EXPECT_TRUE(rec.starts()[1].one_shot);
  EXPECT_FALSE(rec.starts()[1].loop);
}

TEST_F(MixerFixture, PlayRestartsTheMainVoiceAndANonLoopingOneFinishes) {
  AudioSource s;
  s.clip = clip("click", 0.25);
  const AudioSourceId id = mixer.add(s);
  const VoiceId first = mixer.play(id);
  mixer.update(kDt);
  mixer.update(kDt);
  const VoiceId second = mixer.play(id);
  EXPECT_NE(first, second);
  // The replaced voice leaves the count at once, although its stop event waits for the next
  // update.
  EXPECT_EQ(mixer.voice_count(id), 1u);
  ASSERT_EQ(mixer.voices().size(), 1u);
  EXPECT_EQ(mixer.voices()[0].voice, second);
  EXPECT_EQ(mixer.voices()[0].clip_time, 0.0);

  mixer.update(kDt);
  ASSERT_NE(rec.stop_of(first), nullptr);
  EXPECT_EQ(rec.stop_of(first)->why, VoiceEnd::Stopped);
  run_until(1.0);
  ASSERT_NE(rec.stop_of(second), nullptr);
  EXPECT_EQ(rec.stop_of(second)->why, VoiceEnd::Finished);
  // Measured from the second start, so the restart gives the full clip length again and not what
  // was left of the first voice.
  EXPECT_DOUBLE_EQ(lifetime(second), 0.25);
}

TEST_F(MixerFixture, StopEndsEveryVoiceOfThatSourceOnly) {
  AudioSource s;
  s.clip = clip("music", 1.0);
  s.loop = true;
  const AudioSourceId a = mixer.add(s);
  const AudioSourceId b = mixer.add(s);
  mixer.play(a);
  mixer.play_one_shot(a, clip("call", 1.0));
  const VoiceId other = mixer.play_one_shot(b, clip("step", 1.0));
  mixer.update(kDt);

  mixer.stop(a);
  EXPECT_FALSE(mixer.is_playing(a));
  EXPECT_TRUE(mixer.is_playing(b));
  mixer.update(kDt);
  // Both the loop and the one-shot of a end; the voice of b, playing in the same mixer, must not
  // appear here.
  ASSERT_EQ(rec.stops().size(), 2u);
  for (const VoiceStopped& e : rec.stops()) {
    EXPECT_EQ(e.source, a);
    EXPECT_EQ(e.why, VoiceEnd::Stopped);
    // The stop call came at time kDt, but the event carries the time of the update that reports
    // it.
    EXPECT_DOUBLE_EQ(e.time, 2 * kDt);
  }
  EXPECT_EQ(rec.stop_of(other), nullptr);

  // A stopped source plays again.
  EXPECT_NE(mixer.play(a), 0u);
  EXPECT_TRUE(mixer.is_playing(a));
}

TEST_F(MixerFixture, VoiceStartedAndStoppedInOneFrameIsStillReported) {
  const AudioSourceId id = mixer.add();
  const VoiceId v = mixer.play_one_shot(id, clip("click", 0.5));
  mixer.stop(id);
  mixer.update(kDt);
  ASSERT_EQ(rec.starts().size(), 1u);
  ASSERT_NE(rec.stop_of(v), nullptr);
  // One update reports both events, so their times are equal and the voice has zero length. An
  // output can therefore rely on a start for this stop.
  EXPECT_EQ(rec.stop_of(v)->time, rec.starts()[0].time);
  EXPECT_EQ(mixer.voice_count(), 0u);
}

TEST_F(MixerFixture, StartReportsWhereTheSourceIsAtTheFramesUpdate) {
  AudioSource s;
  s.spatial_blend = 1.0f;
  s.rolloff = AudioRolloff::Linear;
  s.min_distance = 2.0f;
  s.max_distance = 8.0f;
  s.volume = 0.8f;
  const AudioSourceId id = mixer.add(s);
  mixer.set_listener({.position = {10, 0, 0}});
  // The last argument scales this one voice. It enters the voice's gain of 0.2 below, but not
  // listener_gain, which stays at 0.8 × 0.5 = 0.4 for the source.
  mixer.play_one_shot(id, clip("bleat", 0.5), 0.5f);
  // The owner moves the source after the play call, within the same frame.
  mixer.source(id)->position = {10, 0, 5};
  mixer.update(kDt);
  ASSERT_EQ(rec.starts().size(), 1u);
  const auto& start = rec.starts()[0];
  EXPECT_EQ(start.clip, "bleat");
  EXPECT_EQ(start.position, glm::vec3(10, 0, 5));
  EXPECT_DOUBLE_EQ(start.time, kDt);
  // 0.8 volume × 0.5 scale × (8 − 5) / (8 − 2).
  EXPECT_NEAR(start.gain, 0.2f, 1e-6f);
  EXPECT_NEAR(mixer.listener_gain(id), 0.4f, 1e-6f);
  EXPECT_NEAR(mixer.voices()[0].gain, 0.2f, 1e-6f);
}

TEST_F(MixerFixture, MutedVoiceRunsSilently) {
  AudioSource s;
  s.mute = true;
  const AudioSourceId id = mixer.add(s);
  const VoiceId v = mixer.play_one_shot(id, clip("call", 0.25));
  mixer.update(kDt);
  // Muting sets the gain to zero but does not hold back the start or the clock: the voice still
  // ends after its 0.25 s.
  EXPECT_EQ(rec.starts()[0].gain, 0.0f);
  EXPECT_TRUE(mixer.is_playing(id));
  run_until(1.0);
  EXPECT_DOUBLE_EQ(lifetime(v), 0.25);
}

TEST_F(MixerFixture, RemovedIdReachesNothing) {
  AudioSource s;
  s.clip = clip("music", 1.0);
  s.loop = true;
  const AudioSourceId old_id = mixer.add(s);
  const VoiceId v = mixer.play(old_id);
  mixer.update(kDt);
  EXPECT_TRUE(mixer.remove(old_id));
  // Added before the next update, while the old voice's stop is still unreported, so the reused
  // slot must not take over that voice.
  const AudioSourceId new_id = mixer.add(s);
  EXPECT_EQ(new_id.slot, old_id.slot);  // the slot is reused ...
  EXPECT_NE(new_id, old_id);            // ... under a new generation

  EXPECT_FALSE(mixer.contains(old_id));
  EXPECT_EQ(mixer.source(old_id), nullptr);
  // Calls with a stale id do nothing and return a neutral value: voice 0, null, false or gain 0.
  EXPECT_EQ(mixer.play(old_id), 0u);
  EXPECT_EQ(mixer.play_one_shot(old_id, s.clip), 0u);
  EXPECT_FALSE(mixer.remove(old_id));
  EXPECT_EQ(mixer.listener_gain(old_id), 0.0f);
  EXPECT_EQ(mixer.source_count(), 1u);

  mixer.update(kDt);
  ASSERT_NE(rec.stop_of(v), nullptr);
  EXPECT_EQ(rec.stop_of(v)->why, VoiceEnd::Stopped);
  EXPECT_FALSE(mixer.is_playing(new_id));
}

TEST_F(MixerFixture, NothingToPlayStartsNothing) {
  const AudioSourceId id = mixer.add();  // no clip
  EXPECT_EQ(mixer.play(id), 0u);
  EXPECT_EQ(mixer.play_one_shot(id, nullptr), 0u);
  // A default-constructed id must not reach the source just added. Voice id 0 means that nothing
  // was started.
  EXPECT_EQ(mixer.play(AudioSourceId{}), 0u);
  mixer.update(kDt);
  EXPECT_TRUE(rec.starts().empty());
  EXPECT_EQ(mixer.voice_count(), 0u);
}

}  // namespace
}  // namespace engine
