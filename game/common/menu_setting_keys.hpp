#pragma once
// The menu's keys in settings.ini. They live here, beside the file's form, because the
// top of the file is shared: the ads' reader judges the top-of-file lines that are not
// the menu's, so it must know the menu's keys without depending on the menu.

#include <string_view>

namespace game {

inline constexpr std::string_view kMenuSettingsSection = "menu";
inline constexpr std::string_view kStoreUrlSetting = "store_url";
inline constexpr std::string_view kDeveloperUrlSetting = "developer_url";

// The menu's keys, which other readers of the top of the file must not call unknown.
inline bool is_menu_setting(std::string_view key) {
  return key == kStoreUrlSetting || key == kDeveloperUrlSetting;
}

}  // namespace game
