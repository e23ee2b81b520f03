#pragma once
// The two store pages the menu opens (the game's own page and the maker's page, which lists
// its other games), their settings, and the opener that shows them. One per world, created
// on first use with the defaults and the headless opener; the window program installs the
// desktop opener and both programs apply the data directory's settings.ini.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/menu/menu_settings.hpp"
#include "game/menu/url_opener.hpp"
#include "platform/engine/core/world_system.hpp"

namespace engine {
class World;
}

namespace game {

inline constexpr std::string_view kDefaultStoreUrl =
    "https://store.stillhunt.example/app/stillhunt";
inline constexpr std::string_view kDefaultDeveloperUrl =
    "https://store.stillhunt.example/developer/stillhunt-games";

class StoreLinks : public engine::WorldSystem {
 public:
  explicit StoreLinks(engine::World&);

  std::string store_url{kDefaultStoreUrl};
  std::string developer_url{kDefaultDeveloperUrl};

  void set_opener(std::unique_ptr<UrlOpener> opener);
  UrlOpener& opener() { return *opener_; }

  // Takes the URLs the settings hold. A URL is checked when it is opened, not here, so a
  // bad one is named at the moment it matters.
  void apply(const MenuSettings& settings);
  // settings.ini in the data directory; a missing file keeps the defaults.
  void load_settings(const std::filesystem::path& data_dir);

  // True when the page went to the opener. A URL that is not http or https gets one log line
  // and opens nothing.
  bool open_store_page() { return open(kStoreUrlSetting, store_url); }
  bool open_developer_page() { return open(kDeveloperUrlSetting, developer_url); }

 private:
  bool open(std::string_view setting, const std::string& url);
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace game
