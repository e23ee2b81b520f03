// Sound sources and the listener through the audio system: overlapping one-shots, roll-off
// at the listener, main voices, and what the recording shows.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/audio_system.hpp"
#include "platform/engine/core/world.hpp"

namespace test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 0.1 s of a constant tone: long enough to overlap within a frame, short enough to end.
engine::ClipRef blip(const char* name) {
  return std::make_shared<engine::AudioClip>(name, 1000, std::vector<float>(100, 0.25f));
}

class AudioComponentsTest : public ::testing::Test {
 protected:
  engine::World world{5};
  engine::SceneObject& ears = world.create_object("camera");
  engine::SceneObject& wolf = world.create_object("wolf");
  engine::AudioSourceComponent* voice = nullptr;

  void SetUp() override {
    ears.add_component<engine::AudioListenerComponent>();
    wolf.transform().set_position({5, 0, 0});
    engine::World::BuildScope scope(world);
    voice = &wolf.add_component<engine::AudioSourceComponent>();
    voice->spatial_blend = 1.0f;
    voice->volume = 0.9f;
    voice->min_distance = 1.0f;
    voice->max_distance = 10.0f;
    voice->rolloff = engine::AudioRolloff::Linear;
    voice->play_on_awake = false;
  }

  engine::AudioSystem& audio() { return world.system<engine::AudioSystem>(); }
  const std::vector<engine::RecordingOutput::Start>& starts() {
    return audio().recording().starts();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
};

TEST_F(AudioComponentsTest, OneShotsOverlapAndFadeLinearlyWithDistance) {
  voice->play_one_shot(blip("howl"));
  voice->play_one_shot(blip("howl"), 0.5f);
  EXPECT_EQ(voice->voice_count(), 2u);
  frames(1);
  ASSERT_EQ(starts().size(), 2u);
  // 5 m away between 1 and 10: 1 - 4/9 of the volume.
  const float at_five = 0.9f * (1.0f - 4.0f / 9.0f);
  EXPECT_NEAR(starts()[0].gain, at_five, 1e-5f);
  EXPECT_NEAR(starts()[1].gain, at_five * 0.5f, 1e-5f);
  EXPECT_EQ(starts()[0].clip, "howl");
  EXPECT_TRUE(starts()[0].one_shot);
  EXPECT_EQ(starts()[0].position, glm::vec3(5, 0, 0));
  EXPECT_EQ(audio().object_name(starts()[0].source), "wolf");

  voice->play_one_shot(blip("howl"));
  frames(1);
  EXPECT_EQ(voice->voice_count(), 3u);

  // Closer than min_distance is full volume; past max_distance is silent; the listener's
  // own moves count as much as the source's.
  struct Case {
    glm::vec3 listener;
    float expected;
  };
  const Case cases[] = {{{4.5f, 0, 0}, 0.9f}, {{5, 0, -12}, 0.0f}, {{0, 0, 0}, at_five}};
  for (const Case& c : cases) {
    ears.transform().set_position(c.listener);
    audio().recording().clear();
    voice->play_one_shot(blip("step"));
    frames(1);
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_NEAR(starts()[0].gain, c.expected, 1e-5f);
  }

  // A 2D source ignores distance.
  voice->spatial_blend = 0.0f;
  ears.transform().set_position({100, 0, 0});
  audio().recording().clear();
  voice->play_one_shot(blip("step"));
  frames(1);
  EXPECT_NEAR(starts().at(0).gain, 0.9f, 1e-5f);
}

TEST_F(AudioComponentsTest, VoicesEndOnUnscaledTimeEvenWhilePaused) {
  world.clock().set_time_scale(0.0f);
  voice->play_one_shot(blip("howl"));
  frames(6);  // 0.1 s of sound takes the updates up to 6/60 s
  EXPECT_TRUE(voice->is_playing());
  frames(1);
  EXPECT_FALSE(voice->is_playing());
  ASSERT_EQ(audio().recording().stops().size(), 1u);
  EXPECT_EQ(audio().recording().stops()[0].why, engine::VoiceEnd::Finished);
}

TEST_F(AudioComponentsTest, PlayRestartsTheMainVoiceAndStopSilencesAll) {
  voice->clip = blip("ambience");
  voice->loop = true;
  voice->play();
  frames(1);
  voice->play();  // restarts: still one main voice
  voice->play_one_shot(blip("howl"));
  EXPECT_EQ(voice->voice_count(), 2u);
  frames(30);
  EXPECT_EQ(voice->voice_count(), 1u);  // the loop runs past its clip, the one-shot ended
  voice->stop();
  EXPECT_FALSE(voice->is_playing());
  frames(1);
  EXPECT_EQ(audio().recording().count("ambience"), 2u);
  EXPECT_EQ(audio().mixer().voice_count(), 0u);
}

TEST_F(AudioComponentsTest, InactiveSourceIsSilentAndPlaysOnAwakeWhenBack) {
  voice->clip = blip("ambience");
  voice->loop = true;
  voice->play();
  frames(1);
  wolf.set_active(false);
  EXPECT_FALSE(voice->is_playing());
  voice->play();  // ignored while inactive
  voice->play_one_shot(blip("howl"));
  frames(1);
  EXPECT_EQ(audio().recording().count("ambience"), 1u);
  EXPECT_EQ(audio().recording().count("howl"), 0u);
  EXPECT_EQ(audio().recording().stops().size(), 1u);

  voice->play_on_awake = true;
  wolf.set_active(true);
  frames(1);
  EXPECT_EQ(audio().recording().count("ambience"), 2u);
  EXPECT_TRUE(voice->is_playing());
}

// The mixer hears where a source is now while it has a voice, also when it holds a slot
// that another source had before; a source moved while silent starts from where it is.
TEST_F(AudioComponentsTest, SoundingSourcesFollowTheirObjects) {
  const engine::AudioSourceId wolf_id = voice->source_id();
  wolf.set_active(false);
  engine::SceneObject& boar = world.create_object("boar");
  auto& grunt = boar.add_component<engine::AudioSourceComponent>();
  grunt.play_on_awake = false;
  ASSERT_EQ(grunt.source_id().slot, wolf_id.slot);
  grunt.clip = blip("grunt");
  grunt.loop = true;
  grunt.play();
  frames(1);
  boar.transform().set_position({0, 0, 7});
  frames(1);
  EXPECT_EQ(audio().mixer().source(grunt.source_id())->position, glm::vec3(0, 0, 7));

  wolf.set_active(true);
  frames(1);
  wolf.transform().set_position({-3, 0, 0});
  frames(1);
  audio().recording().clear();
  voice->play_one_shot(blip("howl"));
  frames(1);
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_EQ(starts()[0].position, glm::vec3(-3, 0, 0));
  boar.transform().set_position({0, 0, -2});
  frames(1);
  EXPECT_EQ(audio().mixer().source(grunt.source_id())->position, glm::vec3(0, 0, -2));
}

TEST_F(AudioComponentsTest, LastEnabledListenerHears) {
  engine::SceneObject& other = world.create_object("other camera");
  other.transform().set_position({5, 0, 1});
  auto& second = other.add_component<engine::AudioListenerComponent>();
  EXPECT_TRUE(second.is_current());
  voice->play_one_shot(blip("howl"));
  frames(1);
  EXPECT_NEAR(starts().at(0).gain, 0.9f, 1e-5f);  // 1 m away
  second.set_enabled(false);
  EXPECT_TRUE(ears.get_component<engine::AudioListenerComponent>()->is_current());
  EXPECT_NEAR(voice->gain_at_listener(), 0.9f, 1e-5f);  // the mixer moves at the next frame
  frames(1);
  EXPECT_NEAR(voice->gain_at_listener(), 0.9f * (1.0f - 4.0f / 9.0f), 1e-5f);
}

}  // namespace
}  // namespace test
