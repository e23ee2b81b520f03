#pragma once
// The menu's settings in the user's settings.ini (data directory): the two store pages.
//
//   [menu]
//   store_url = https://...       the game's own page
//   developer_url = https://...   the maker's page
//
// game/common/settings_file.hpp gives the file's form. The keys are read under a [menu]
// section, and also at the top of the file, before any section; other sections belong to
// other parts of the game and are skipped. Inside [menu] a line that is not `key = value`
// or names an unknown key gets one log line naming the file and line, and changes nothing;
// at the top of the file the ads' reader judges the lines that are not the menu's. URLs are
// checked when they are opened.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/menu_setting_keys.hpp"

namespace game {

struct MenuSettings {
  std::optional<std::string> store_url;
  std::optional<std::string> developer_url;
};

// `source` names the file in log lines.
MenuSettings parse_menu_settings(std::string_view text, std::string_view source);
// settings.ini in the data directory. A missing file is no problem; one that is not a
// regular file, too large or unreadable gets one log line and sets nothing.
MenuSettings load_menu_settings(const std::filesystem::path& data_dir);

}  // namespace game
