#include "platform/engine/audio/clip_library.hpp"

#include <array>
#include <cmath>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/log/log.hpp"

namespace engine {

namespace {

using Recipe = recipes::Samples (*)(std::size_t, int, std::uint32_t);

struct Entry {
  ClipInfo info;
  Recipe recipe;
  std::uint32_t seed;  // each clip its own, so two takes of one recipe differ
};

namespace n = clip_names;

const std::array<Entry, 33> kEntries{{
    {{n::kClick, 0.05, false}, recipes::click, 11},
    {{n::kShotCrack, 0.9, false}, recipes::shot_crack, 21},
    {{n::kShotBoom, 1.2, false}, recipes::shot_boom, 22},
    {{n::kShotThud, 0.4, false}, recipes::shot_thud, 23},
    {{n::kShotTwang, 0.6, false}, recipes::shot_twang, 24},
    {{n::kStepSoft1, 0.2, false}, recipes::step_soft, 31},
    {{n::kStepSoft2, 0.2, false}, recipes::step_soft, 32},
    {{n::kStepHeavy1, 0.3, false}, recipes::step_heavy, 33},
    {{n::kStepHeavy2, 0.3, false}, recipes::step_heavy, 34},
    // Each animal's own pair of steps: light hooves, trotters, pads, the
    // dog's quick paws, heavy paws.
    {{n::kStepDeer1, 0.15, false}, recipes::step_soft, 35},
    {{n::kStepDeer2, 0.15, false}, recipes::step_soft, 36},
    {{n::kStepBoar1, 0.18, false}, recipes::step_soft, 37},
    {{n::kStepBoar2, 0.18, false}, recipes::step_soft, 38},
    {{n::kStepWolf1, 0.12, false}, recipes::step_soft, 39},
    {{n::kStepWolf2, 0.12, false}, recipes::step_soft, 40},
    {{n::kStepDog1, 0.1, false}, recipes::step_soft, 65},
    {{n::kStepDog2, 0.1, false}, recipes::step_soft, 66},
    {{n::kStepBear1, 0.35, false}, recipes::step_heavy, 49},
    {{n::kStepBear2, 0.35, false}, recipes::step_heavy, 50},
    {{n::kDeerBleat, 0.7, false}, recipes::deer_bleat, 41},
    {{n::kBoarGrunt, 0.5, false}, recipes::boar_grunt, 42},
    {{n::kWolfHowl, 2.5, false}, recipes::wolf_howl, 43},
    {{n::kBearRoar, 1.6, false}, recipes::bear_roar, 44},
    {{n::kDeerSnort, 0.35, false}, recipes::deer_snort, 45},
    {{n::kBoarSqueal, 0.6, false}, recipes::boar_squeal, 46},
    {{n::kWolfSnarl, 0.9, false}, recipes::wolf_snarl, 47},
    {{n::kBearGrowl, 1.2, false}, recipes::bear_growl, 48},
    {{n::kDogBark, 0.5, false}, recipes::dog_bark, 61},
    {{n::kDogGrowl, 0.8, false}, recipes::dog_growl, 62},
    {{n::kDogYip, 0.25, false}, recipes::dog_yip, 63},
    {{n::kDogWhine, 0.7, false}, recipes::dog_whine, 64},
    {{n::kMenuMusic, 8.0, true}, recipes::menu_music, 51},
    {{n::kAmbience, 6.0, true}, recipes::ambience, 52},
}};

const std::array<ClipInfo, kEntries.size()> kCatalog = [] {
  std::array<ClipInfo, kEntries.size()> c{};
  for (std::size_t i = 0; i < kEntries.size(); ++i) c[i] = kEntries[i].info;
  return c;
}();

ClipRef make(const Entry& e) {
  const int rate = ClipLibrary::kSampleRate;
  const auto frames = static_cast<std::size_t>(std::lround(e.info.length * rate));
  return std::make_shared<const AudioClip>(e.info.name, rate, e.recipe(frames, rate, e.seed));
}

}  // namespace

ClipRef generate_clip(std::string_view name) {
  for (const Entry& e : kEntries) {
    if (name == e.info.name) return make(e);
  }
  return nullptr;
}

ClipLibrary::ClipLibrary() {
  for (const Entry& e : kEntries) clips_.emplace(e.info.name, make(e));
}

ClipRef ClipLibrary::get(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (!warned_.contains(name)) {
    warned_.emplace(name);
    log_line("ClipLibrary: no clip named \"" + std::string(name) + "\"");
  }
  return nullptr;
}

bool ClipLibrary::contains(std::string_view name) const {
  return clips_.contains(name);
}

std::span<const ClipInfo> ClipLibrary::catalog() {
  return kCatalog;
}

}  // namespace engine
