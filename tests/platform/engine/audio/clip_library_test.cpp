#include "platform/engine/audio/clip_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/log/log.hpp"

namespace engine {
namespace {

float peak(const AudioClip& c) {
  float p = 0.0f;
  for (float s : c.samples()) p = std::max(p, std::fabs(s));
  return p;
}

// Energy of the sample-to-sample steps over the energy of the samples: about 2 for
// white noise, near 0 for a low hum. A rough measure of how bright a sound is.
double brightness(const AudioClip& c) {
  const auto& s = c.samples();
  double steps = 0.0;
  double energy = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    steps += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    energy += s[i] * s[i];
  }
  return steps / energy;
}

double mean_step(const AudioClip& c) {
  const auto& s = c.samples();
  double sum = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
  return sum / static_cast<double>(s.size() - 1);
}

class ClipLibraryTest : public ::testing::Test {
 protected:
  static const ClipLibrary& library() {
    static const ClipLibrary lib;
    return lib;
  }
};

TEST_F(ClipLibraryTest, EveryCatalogClipHasItsLengthAndIsAudible) {
  EXPECT_EQ(library().size(), ClipLibrary::catalog().size());
  for (const ClipInfo& info : ClipLibrary::catalog()) {
    SCOPED_TRACE(info.name);
    const ClipRef c = library().get(info.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), info.name);
    EXPECT_EQ(c->sample_rate(), ClipLibrary::kSampleRate);
    EXPECT_EQ(c->frame_count(),
              static_cast<std::size_t>(std::lround(info.length * ClipLibrary::kSampleRate)));
    EXPECT_NEAR(c->length(), info.length, 1.0 / ClipLibrary::kSampleRate);
    EXPECT_TRUE(std::all_of(c->samples().begin(), c->samples().end(),
                            [](float s) { return std::isfinite(s) && std::fabs(s) <= 1.0f; }));
    EXPECT_GT(peak(*c), 0.3f);
    const float first = c->samples().front();
    const float last = c->samples().back();
    if (info.loop) {
      // The end runs on into the start like any other pair of neighbouring samples.
      EXPECT_LT(std::fabs(last - first), 4.0 * mean_step(*c));
    } else {
      EXPECT_EQ(last, 0.0f);  // a one-shot ends on silence, not on a click
    }
  }
}

TEST_F(ClipLibraryTest, GenerationIsDeterministic) {
  for (const ClipInfo& info : ClipLibrary::catalog()) {
    const ClipRef a = generate_clip(info.name);
    const ClipRef b = generate_clip(info.name);
    const ClipRef kept = library().get(info.name);
    ASSERT_TRUE(a && b && kept) << info.name;
    ASSERT_EQ(a->frame_count(), b->frame_count()) << info.name;
    EXPECT_EQ(
        std::memcmp(a->samples().data(), b->samples().data(), a->frame_count() * sizeof(float)), 0)
        << info.name;
    EXPECT_EQ(a->samples(), kept->samples()) << info.name;
  }
}

TEST_F(ClipLibraryTest, TakesAndKindsSoundDifferent) {
  namespace n = clip_names;
  EXPECT_NE(library().get(n::kStepSoft1)->samples(), library().get(n::kStepSoft2)->samples());
  EXPECT_NE(library().get(n::kStepHeavy1)->samples(), library().get(n::kStepHeavy2)->samples());
  // A rifle's crack is brighter than a shotgun's boom, a light step than a heavy one.
  EXPECT_GT(brightness(*library().get(n::kShotCrack)),
            4.0 * brightness(*library().get(n::kShotBoom)));
  EXPECT_GT(brightness(*library().get(n::kStepSoft1)),
            4.0 * brightness(*library().get(n::kStepHeavy1)));
}

// Share of a clip's energy that comes after `seconds`: how long it rings on.
double energy_after(const AudioClip& c, double seconds) {
  const auto& s = c.samples();
  const auto from = static_cast<std::size_t>(seconds * c.sample_rate());
  double late = 0.0;
  double all = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    all += s[i] * s[i];
    if (i >= from) late += s[i] * s[i];
  }
  return late / all;
}

TEST_F(ClipLibraryTest, TheCrossbowThunksWhereEveryGunRollsOn) {
  namespace n = clip_names;
  const double thunk = energy_after(*library().get(n::kCrossbowThunk), 0.1);
  EXPECT_LT(thunk, 0.05);
  for (const char* gun :
       {n::kShotHuntingRifle, n::kShotPumpShotgun, n::kShotLeverRifle, n::kShotSniperRifle})
    EXPECT_GT(energy_after(*library().get(gun), 0.1), 4.0 * thunk) << gun;
  // The scoped rifle's report carries furthest of all.
  EXPECT_GT(energy_after(*library().get(n::kShotSniperRifle), 0.3),
            energy_after(*library().get(n::kShotLeverRifle), 0.3));
}

TEST_F(ClipLibraryTest, UnknownNameIsNullAndLoggedOnce) {
  debug_log().clear_capture();
  debug_log().set_capture(true);
  EXPECT_EQ(library().get("tuba"), nullptr);
  EXPECT_EQ(library().get("tuba"), nullptr);
  EXPECT_FALSE(library().contains("tuba"));
  EXPECT_EQ(generate_clip("tuba"), nullptr);
  const auto lines = debug_log().captured();
  debug_log().set_capture(false);
  debug_log().clear_capture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"tuba\""), std::string::npos);
}

}  // namespace
}  // namespace engine
