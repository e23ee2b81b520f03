/*
 * Holds the table that ties each clip name to its length, loop flag, synthesis recipe and seed,
 * and turns entries into playable clips. All clips are built by make, reached three ways: the
 * ClipLibrary constructor builds the whole table up front, generate_clip builds a new clip per
 * call, and shared_clip builds one on first request and keeps it. A library instance and
 * shared_clip do not share their clips, so using both for one name holds the samples twice.
 */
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

// The array size must match the number of rows. Extra rows fail to compile, but missing ones leave
// entries with a null name and a null recipe, which the lookups and make would then use. Names
// must be unique, since both generate_clip and the library's map keep the first match.
const std::array<Entry, 52> kEntries{{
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
    {{n::kShotHuntingRifle, 1.0, false}, recipes::shot_hunting_rifle, 71},
    {{n::kShotPumpShotgun, 1.2, false}, recipes::shot_pump_shotgun, 72},
    {{n::kShotLeverRifle, 0.9, false}, recipes::shot_lever_rifle, 73},
    {{n::kShotSniperRifle, 1.6, false}, recipes::shot_sniper_rifle, 74},
    {{n::kCrossbowThunk, 0.3, false}, recipes::crossbow_thunk, 75},
    {{n::kReloadBolt, 0.75, false}, recipes::reload_bolt, 76},
    {{n::kReloadPump, 0.85, false}, recipes::reload_pump, 77},
    {{n::kReloadLever, 0.55, false}, recipes::reload_lever, 78},
    {{n::kReloadCrossbow, 1.2, false}, recipes::reload_crossbow, 79},
    {{n::kPickup, 0.35, false}, recipes::pickup, 80},
    {{n::kStepGrass1, 0.18, false}, recipes::step_grass, 81},
    {{n::kStepGrass2, 0.18, false}, recipes::step_grass, 82},
    {{n::kStepSnow1, 0.25, false}, recipes::step_snow, 83},
    {{n::kStepSnow2, 0.25, false}, recipes::step_snow, 84},
    {{n::kStepDust1, 0.15, false}, recipes::step_dust, 85},
    {{n::kStepDust2, 0.15, false}, recipes::step_dust, 86},
    {{n::kMenuMusic, 8.0, true}, recipes::menu_music, 51},
    {{n::kAmbience, 6.0, true}, recipes::ambience, 52},
    {{n::kWindForest, 6.0, true}, recipes::wind_forest, 91},
    {{n::kWindSnow, 6.0, true}, recipes::wind_snow, 92},
    {{n::kWindSavanna, 8.0, true}, recipes::wind_savanna, 93},
}};

// A copy of the info parts alone, laid out contiguously so that catalog() can return a span
// without exposing recipes or seeds. It must stay below kEntries, because objects in one file are
// initialised in the order they are defined.
const std::array<ClipInfo, kEntries.size()> kCatalog = [] {
  std::array<ClipInfo, kEntries.size()> c{};
  for (std::size_t i = 0; i < kEntries.size(); ++i) c[i] = kEntries[i].info;
  return c;
}();

ClipRef make(const Entry& e) {
  const int rate = ClipLibrary::kSampleRate;
  // Rounded rather than truncated, so a product that lands just under a whole number does not lose
  // a frame: 0.9 s at 22050 Hz gives 19845 frames.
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

// The map lives until the program ends and keeps a reference to each clip, so clips made here are
// not freed when callers drop theirs. No lock guards it. Unknown names are not stored, so each
// such request scans the table again.
ClipRef shared_clip(std::string_view name) {
  static std::map<std::string, ClipRef, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  ClipRef c = generate_clip(name);
  if (c != nullptr) made.emplace(std::string(name), c);
  return c;
}

ClipLibrary::ClipLibrary() {
  for (const Entry& e : kEntries) clips_.emplace(e.info.name, make(e));
}

// A miss writes to warned_ although the method is const, so concurrent calls are not pure reads.
// Recording the name before logging keeps a sound requested every frame from flooding the log.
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

// The span points at static storage, so it outlives any library instance and needs none to exist.
std::span<const ClipInfo> ClipLibrary::catalog() {
  return kCatalog;
}

}  // namespace engine
