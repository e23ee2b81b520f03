#include "game/menu/menu_settings.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/log/log.hpp"

namespace game {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view strip_comment(std::string_view s) {
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i] == '#' || s[i] == ';') && is_blank(s[i - 1])) return s.substr(0, i);
  return s;
}

// A key as it may appear in a log line: printable and short.
std::string shown(std::string_view text) {
  constexpr std::size_t kLimit = 48;
  std::string out;
  for (const char c : text.substr(0, kLimit)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kLimit) out += "...";
  return "\"" + out + "\"";
}

void report(std::string_view source, int line, std::string_view what) {
  engine::log_line(std::string(source) + " line " + std::to_string(line) + ": " +
                   std::string(what));
}

}  // namespace

MenuSettings parse_menu_settings(std::string_view text, std::string_view source) {
  MenuSettings out;
  enum class Where { Top, Menu, Other } where = Where::Top;
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::string_view name = trim(strip_comment(line));
      // A broken header is reported by the reader whose section it is not known to be;
      // here it simply ends the [menu] keys.
      const bool ok = name.size() >= 2 && name.back() == ']';
      where = ok && trim(name.substr(1, name.size() - 2)) == kMenuSettingsSection ? Where::Menu
                                                                                  : Where::Other;
      continue;
    }
    if (where == Where::Other) continue;
    // At the top of the file other readers' keys and lines are theirs to judge.
    const bool ours = where == Where::Menu;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      if (ours) report(source, line_number, "expected `key = value`; the line is ignored");
      continue;
    }
    const std::string_view key = trim(line.substr(0, eq));
    const std::string value(trim(strip_comment(trim(line.substr(eq + 1)))));
    if (key == kStoreUrlSetting)
      out.store_url = value;
    else if (key == kDeveloperUrlSetting)
      out.developer_url = value;
    else if (ours)
      report(source, line_number, "unknown setting " + shown(key) + "; the line is ignored");
  }
  return out;
}

MenuSettings load_menu_settings(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / "settings.ini";
  const std::string name = path.string();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (ec) {
    engine::log_line(name + ": cannot be examined (" + ec.message() +
                     "); the store links keep their defaults");
    return {};
  }
  if (status.type() != std::filesystem::file_type::regular) {
    engine::log_line(name + ": not a regular file; the store links keep their defaults");
    return {};
  }
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxMenuSettingsBytes) {
    engine::log_line(name + ": larger than " + std::to_string(kMaxMenuSettingsBytes) +
                     " bytes; the store links keep their defaults");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    engine::log_line(name + ": cannot be opened; the store links keep their defaults");
    return {};
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  return parse_menu_settings(contents.str(), name);
}

}  // namespace game
