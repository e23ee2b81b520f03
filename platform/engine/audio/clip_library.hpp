#pragma once
// The project's own sound clips, synthesised in code from fixed seeds: the same name
// gives the same samples on every run. Nothing is read from disk.

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/audio/audio_clip.hpp"

namespace engine {

namespace clip_names {
inline constexpr const char* kClick = "click";
// Gunshots by weapon kind.
inline constexpr const char* kShotCrack = "gunshot_crack";  // rifles: sharp, bright
inline constexpr const char* kShotBoom = "gunshot_boom";    // shotguns: broad, low
inline constexpr const char* kShotThud = "gunshot_thud";    // muffled, short
inline constexpr const char* kShotTwang = "gunshot_twang";  // bows: a plucked string
// Two takes of each footstep, so that a list of steps does not repeat one sound.
inline constexpr const char* kStepSoft1 = "footstep_soft_1";
inline constexpr const char* kStepSoft2 = "footstep_soft_2";
inline constexpr const char* kStepHeavy1 = "footstep_heavy_1";
inline constexpr const char* kStepHeavy2 = "footstep_heavy_2";
inline constexpr const char* kStepDeer1 = "footstep_deer_1";
inline constexpr const char* kStepDeer2 = "footstep_deer_2";
inline constexpr const char* kStepBoar1 = "footstep_boar_1";
inline constexpr const char* kStepBoar2 = "footstep_boar_2";
inline constexpr const char* kStepWolf1 = "footstep_wolf_1";
inline constexpr const char* kStepWolf2 = "footstep_wolf_2";
inline constexpr const char* kStepDog1 = "footstep_dog_1";
inline constexpr const char* kStepDog2 = "footstep_dog_2";
inline constexpr const char* kStepBear1 = "footstep_bear_1";
inline constexpr const char* kStepBear2 = "footstep_bear_2";
inline constexpr const char* kDeerBleat = "deer_bleat";
inline constexpr const char* kBoarGrunt = "boar_grunt";
inline constexpr const char* kWolfHowl = "wolf_howl";
inline constexpr const char* kBearRoar = "bear_roar";
// Voices of an attack (taunts) and the hunting dog's calls and answers.
inline constexpr const char* kDeerSnort = "deer_snort";
inline constexpr const char* kBoarSqueal = "boar_squeal";
inline constexpr const char* kWolfSnarl = "wolf_snarl";
inline constexpr const char* kBearGrowl = "bear_growl";
inline constexpr const char* kDogBark = "dog_bark";
inline constexpr const char* kDogGrowl = "dog_growl";
inline constexpr const char* kDogYip = "dog_yip";
inline constexpr const char* kDogWhine = "dog_whine";
// Each weapon's own shot and reload, and the pickup's chime.
inline constexpr const char* kShotHuntingRifle = "shot_hunting_rifle";
inline constexpr const char* kShotPumpShotgun = "shot_pump_shotgun";
inline constexpr const char* kShotLeverRifle = "shot_lever_rifle";
inline constexpr const char* kShotSniperRifle = "shot_sniper_rifle";
inline constexpr const char* kCrossbowThunk = "crossbow_thunk";
inline constexpr const char* kReloadBolt = "reload_bolt";
inline constexpr const char* kReloadPump = "reload_pump";
inline constexpr const char* kReloadLever = "reload_lever";
inline constexpr const char* kReloadCrossbow = "reload_crossbow";
inline constexpr const char* kPickup = "pickup";
// The player's steps on each environment's ground, two takes each.
inline constexpr const char* kStepGrass1 = "footstep_grass_1";
inline constexpr const char* kStepGrass2 = "footstep_grass_2";
inline constexpr const char* kStepSnow1 = "footstep_snow_1";
inline constexpr const char* kStepSnow2 = "footstep_snow_2";
inline constexpr const char* kStepDust1 = "footstep_dust_1";
inline constexpr const char* kStepDust2 = "footstep_dust_2";
// Loops: the last sample runs on into the first.
inline constexpr const char* kWindForest = "wind_forest";
inline constexpr const char* kWindSnow = "wind_snow";
inline constexpr const char* kWindSavanna = "wind_savanna";
inline constexpr const char* kMenuMusic = "menu_music";
inline constexpr const char* kAmbience = "ambience";
}  // namespace clip_names

struct ClipInfo {
  const char* name;
  double length;  // seconds
  bool loop;      // made to repeat without a seam
};

class ClipLibrary {
 public:
  static constexpr int kSampleRate = 22050;

  // Generates every clip of the catalog (well under a second of work).
  ClipLibrary();

  // The shared clip, or nullptr for a name not in the catalog (logged once per name).
  ClipRef get(std::string_view name) const;
  bool contains(std::string_view name) const;
  std::size_t size() const { return clips_.size(); }

  static std::span<const ClipInfo> catalog();

 private:
  std::map<std::string, ClipRef, std::less<>> clips_;
  mutable std::set<std::string, std::less<>> warned_;
};

// A freshly generated clip of the catalog, or nullptr for an unknown name.
ClipRef generate_clip(std::string_view name);

// The program's one copy of a catalog clip, generated on first use (one
// thread only), or nullptr for an unknown name.
ClipRef shared_clip(std::string_view name);

}  // namespace engine
