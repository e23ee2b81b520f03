#include "game/menu/menu_settings.hpp"

#include "game/common/settings_file.hpp"

namespace game {

MenuSettings parse_menu_settings(std::string_view text, std::string_view source) {
  MenuSettings out;
  for (const SettingsLine& line : read_settings_lines(text)) {
    // A broken header is reported by the ads' reader; here it ends the [menu] keys until
    // the next good header.
    if (line.kind == SettingsLine::Kind::BrokenHeader || line.after_broken_header) continue;
    const bool ours = line.section == kMenuSettingsSection;
    if (!ours && !line.section.empty()) continue;
    // At the top of the file other readers' keys and lines are theirs to judge.
    if (line.kind == SettingsLine::Kind::NoEquals) {
      if (ours)
        report_settings_line(source, line.line, "expected `key = value`; the line is ignored");
      continue;
    }
    if (line.key == kStoreUrlSetting)
      out.store_url = std::string(line.value);
    else if (line.key == kDeveloperUrlSetting)
      out.developer_url = std::string(line.value);
    else if (ours)
      report_settings_line(source, line.line,
                           "unknown setting " + quoted_for_log(line.key) + "; the line is ignored");
  }
  return out;
}

MenuSettings load_menu_settings(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kSettingsFileName;
  const auto text = read_settings_file(path, "the store links keep their defaults");
  if (!text) return {};
  return parse_menu_settings(*text, path.string());
}

}  // namespace game
