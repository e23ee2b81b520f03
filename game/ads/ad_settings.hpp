#pragma once
// The advertising settings: ad-unit ids, the rewarded-video keywords, the
// banner's placement, the ad break and the leaderboard ids. The defaults here
// are the built-in values; a user's settings file may override them (see
// ad_settings_file.hpp). The scenes read the run's values from the world's
// AdSettingsSystem.

#include <string>
#include <string_view>

#include "game/ads/banner_options.hpp"
#include "platform/engine/core/world_system.hpp"

namespace engine {
class World;
}

namespace game {

// Ad-unit ids: 32 lowercase hexadecimal characters, as the network assigns them.
inline constexpr std::string_view kBannerUnitAndroid = "755fea257c61e1a34355730589e15004";
inline constexpr std::string_view kInterstitialUnitAndroid = "cd4a6728c7ce83824ac5e448ff926a31";
inline constexpr std::string_view kRewardedUnitAndroid = "942ab6e44428e094f62bdf4758a4bf9b";
inline constexpr std::string_view kBannerUnitIos = "c95974c437cea8d36d3a8e313ed0f22d";
inline constexpr std::string_view kInterstitialUnitIos = "74f9fbfd509104d6c651421075fdac29";
inline constexpr std::string_view kRewardedUnitIos = "ee3d00bf6a5c05f1fd3c8be8e30684a9";
// Leaderboard ids: 18 letters and digits, as the games service assigns them.
inline constexpr std::string_view kLeaderboardTotalKills = "K7fQ2mZp9XwR4tLb8N";
inline constexpr std::string_view kLeaderboardLevel = "H3vN8qLc5WzT1yMd6P";
inline constexpr std::string_view kRewardedKeywords = "hunting,outdoors,wildlife";

struct AdSettings {
  std::string banner_unit_android{kBannerUnitAndroid};
  std::string interstitial_unit_android{kInterstitialUnitAndroid};
  std::string rewarded_unit_android{kRewardedUnitAndroid};
  std::string banner_unit_ios{kBannerUnitIos};
  std::string interstitial_unit_ios{kInterstitialUnitIos};
  std::string rewarded_unit_ios{kRewardedUnitIos};
  std::string rewarded_keywords{kRewardedKeywords};  // comma-separated, no blanks
  bool auto_load_banner_on_start = true;
  BannerPosition banner_position = BannerPosition::BottomCenter;
  BannerSize banner_size = BannerSize::Width320Height50;
  float ad_break_delay = 2.f;  // seconds of unscaled time, 0 to 3600
  std::string leaderboard_total_kills{kLeaderboardTotalKills};
  std::string leaderboard_level{kLeaderboardLevel};

  bool operator==(const AdSettings&) const = default;
};

// The run's settings, set by the program after reading the settings file;
// a world nobody set up holds the defaults.
class AdSettingsSystem : public engine::WorldSystem {
 public:
  explicit AdSettingsSystem(engine::World&) {}
  AdSettings settings;
};

}  // namespace game
