#include "game/menu/store_links.hpp"

#include "platform/engine/log/log.hpp"

namespace game {

namespace {

// A refused setting is quoted in the log; control characters would break the log's one
// line per entry, so they show as '?', and very long values are cut.
std::string printable(std::string_view text) {
  constexpr std::size_t kShown = 120;
  std::string out;
  for (const char ch : text.substr(0, kShown)) {
    const auto c = static_cast<unsigned char>(ch);
    out += c < 0x20 || c == 0x7f ? '?' : ch;
  }
  if (text.size() > kShown) out += "...";
  return out;
}

}  // namespace

StoreLinks::StoreLinks(engine::World&) : opener_(std::make_unique<LogUrlOpener>()) {}

void StoreLinks::set_opener(std::unique_ptr<UrlOpener> opener) {
  opener_ = opener != nullptr ? std::move(opener) : std::make_unique<LogUrlOpener>();
}

void StoreLinks::apply(const MenuSettings& settings) {
  if (settings.store_url) store_url = *settings.store_url;
  if (settings.developer_url) developer_url = *settings.developer_url;
}

void StoreLinks::load_settings(const std::filesystem::path& data_dir) {
  apply(load_menu_settings(data_dir));
}

bool StoreLinks::open(std::string_view setting, const std::string& url) {
  if (!is_web_url(url)) {
    engine::log_line("the " + std::string(setting) + " setting \"" + printable(url) +
                     "\" is not an http or https URL; nothing is opened");
    return false;
  }
  opener_->open(url);
  return true;
}

}  // namespace game
