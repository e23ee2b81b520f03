#pragma once
// Leaderboard ids of the games service. Nothing in the game reads them yet;
// they are kept with the other settings (ad_settings.hpp) so that a build for
// another account changes one place.

#include <string_view>

#include "game/ads/ad_settings.hpp"

namespace game {

struct GPGSIds {
  static constexpr std::string_view leaderboard_total_kills = kLeaderboardTotalKills;
  static constexpr std::string_view leaderboard_level = kLeaderboardLevel;
};

}  // namespace game
