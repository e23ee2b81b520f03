#pragma once
// The menu's settings in the user's settings.ini (data directory): the two store pages.
//
//   [menu]
//   store_url = https://...       the game's own page
//   developer_url = https://...   the maker's page
//
// `key = value` lines; '#' or ';' starts a comment at the start of a line or after a
// blank (so a URL's '#fragment' survives); blank lines are skipped. The keys are read under
// a [menu] section, and also at the top of the file, before any section; other sections
// belong to other parts of the game and are skipped. Inside [menu] a line that is not
// `key = value` or names an unknown key gets one log line naming the file and line, and
// changes nothing. URLs are checked when they are opened.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct MenuSettings {
  std::optional<std::string> store_url;
  std::optional<std::string> developer_url;
};

inline constexpr std::string_view kMenuSettingsSection = "menu";
inline constexpr std::string_view kStoreUrlSetting = "store_url";
inline constexpr std::string_view kDeveloperUrlSetting = "developer_url";
// Anything larger is not a settings file somebody wrote by hand.
inline constexpr std::uintmax_t kMaxMenuSettingsBytes = 64 * 1024;

// `source` names the file in log lines.
MenuSettings parse_menu_settings(std::string_view text, std::string_view source);
// settings.ini in the data directory. A missing file is no problem; one that is not a
// regular file, too large or unreadable gets one log line and sets nothing.
MenuSettings load_menu_settings(const std::filesystem::path& data_dir);

}  // namespace game
