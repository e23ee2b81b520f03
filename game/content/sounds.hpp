#pragma once
// The sounds of the player's side, as clip names of the engine's clip
// library: each weapon's shot and reload (in the order of the weapon table),
// the steps on each environment's ground and its wind (in the order of the
// environment table), the pickup's chime.

#include <array>
#include <string_view>

#include "platform/engine/audio/clip_library.hpp"

namespace game {

struct WeaponSounds {
  std::string_view shot;
  std::string_view reload;
};

namespace sn = engine::clip_names;

inline constexpr std::array<WeaponSounds, 5> kWeaponSounds{{
    {sn::kShotHuntingRifle, sn::kReloadBolt},  // bolt action
    {sn::kShotPumpShotgun, sn::kReloadPump},
    {sn::kShotLeverRifle, sn::kReloadLever},
    {sn::kShotSniperRifle, sn::kReloadBolt},
    {sn::kCrossbowThunk, sn::kReloadCrossbow},  // no blast: the limbs' thunk
}};

struct GroundSounds {
  std::string_view step_1;
  std::string_view step_2;
  std::string_view wind;  // a loop
};

inline constexpr std::array<GroundSounds, 3> kGroundSounds{{
    {sn::kStepGrass1, sn::kStepGrass2, sn::kWindForest},
    {sn::kStepSnow1, sn::kStepSnow2, sn::kWindSnow},
    {sn::kStepDust1, sn::kStepDust2, sn::kWindSavanna},
}};

inline constexpr std::string_view kPickupSound = sn::kPickup;

}  // namespace game
