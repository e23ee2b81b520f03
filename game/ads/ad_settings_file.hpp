#pragma once
// The ad settings in the user's settings file (game/common/settings_file.hpp
// gives its form). They sit at the top of the file or under an `[ads]`
// section; other sections belong to other parts of the game and are skipped
// here.
//
//   banner_unit_android        32 lowercase hex      (likewise interstitial_unit_android,
//                                                     rewarded_unit_android and the three *_ios)
//   rewarded_keywords          word,word,word        letters, digits, '-' and '_'
//   auto_load_banner_on_start  true|false|1|0
//   banner_position            TopLeft ... BottomRight
//   banner_size                Width300Height50 ... ScreenWidthHeight280
//   ad_break_delay             seconds, 0 to 3600
//   leaderboard_total_kills    18 letters and digits  (likewise leaderboard_level)
//
// A bad line (no `=`, a broken section header, an unknown key, a malformed
// value) gets one log line naming the file and line, and the value it would
// have set stays as it was. The menu's keys at the top of the file are the
// menu's, not unknown. A missing file is not a problem: the defaults stand.

#include <filesystem>
#include <string_view>

#include "game/ads/ad_settings.hpp"
#include "game/common/settings_file.hpp"

namespace game {

// `source` names the file in the log lines.
AdSettings parse_ad_settings(std::string_view text, std::string_view source, AdSettings base = {});

// Reads settings.ini from the data directory over the defaults.
AdSettings load_ad_settings(const std::filesystem::path& data_dir);

// The program's start-up step, before the menu scene is built: the world's
// AdSettingsSystem takes the file's settings.
void use_ad_settings_file(engine::World& world, const std::filesystem::path& data_dir);

}  // namespace game
