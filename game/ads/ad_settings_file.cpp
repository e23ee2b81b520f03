#include "game/ads/ad_settings_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/adsdk/ad_unit.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace game {
namespace {

constexpr float kMaxDelay = 3600.f;  // seconds
constexpr std::size_t kLeaderboardIdLength = 18;
constexpr std::size_t kShownTextLimit = 48;  // characters of a bad value quoted in the log

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts a comment that follows a value: `#` or `;` after a blank.
std::string_view strip_comment(std::string_view s) {
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i] == '#' || s[i] == ';') && is_blank(s[i - 1])) return s.substr(0, i);
  return s;
}

// A value as it may appear in a log line: printable, short.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kShownTextLimit)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kShownTextLimit) out += "...";
  return "\"" + out + "\"";
}

bool is_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_leaderboard_id(std::string_view s) {
  if (s.size() != kLeaderboardIdLength) return false;
  for (char c : s)
    if (!is_alnum(c)) return false;
  return true;
}

bool is_keyword_list(std::string_view s) {
  if (s.empty()) return false;
  std::size_t word = 0;
  for (char c : s) {
    if (c == ',') {
      if (word == 0) return false;
      word = 0;
    } else if (is_alnum(c) || c == '-' || c == '_') {
      ++word;
    } else {
      return false;
    }
  }
  return word > 0;
}

std::optional<bool> parse_flag(std::string_view s) {
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return std::nullopt;
}

std::optional<float> parse_delay(std::string_view s) {
  float v = 0.f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  if (v < 0.f || v > kMaxDelay) return std::nullopt;
  return v;
}

// One settable key: applies the text to the settings, or returns what a
// valid value looks like.
struct KeyRule {
  std::string_view key;
  std::string_view expected;
  std::function<bool(AdSettings&, std::string_view)> apply;
};

KeyRule unit_rule(std::string_view key, std::string AdSettings::*member) {
  return {key, "32 lowercase hexadecimal characters", [member](AdSettings& s, std::string_view v) {
            if (!adsdk::is_valid_ad_unit(v)) return false;
            s.*member = std::string(v);
            return true;
          }};
}

const std::vector<KeyRule>& rules() {
  static const std::vector<KeyRule> table = {
      unit_rule("banner_unit_android", &AdSettings::banner_unit_android),
      unit_rule("interstitial_unit_android", &AdSettings::interstitial_unit_android),
      unit_rule("rewarded_unit_android", &AdSettings::rewarded_unit_android),
      unit_rule("banner_unit_ios", &AdSettings::banner_unit_ios),
      unit_rule("interstitial_unit_ios", &AdSettings::interstitial_unit_ios),
      unit_rule("rewarded_unit_ios", &AdSettings::rewarded_unit_ios),
      {"rewarded_keywords", "comma-separated words of letters, digits, '-' or '_'",
       [](AdSettings& s, std::string_view v) {
         if (!is_keyword_list(v)) return false;
         s.rewarded_keywords = std::string(v);
         return true;
       }},
      {"auto_load_banner_on_start", "true or false",
       [](AdSettings& s, std::string_view v) {
         const auto flag = parse_flag(v);
         if (flag) s.auto_load_banner_on_start = *flag;
         return flag.has_value();
       }},
      {"banner_position", "a banner position such as BottomCenter",
       [](AdSettings& s, std::string_view v) {
         const auto p = parse_banner_position(v);
         if (p) s.banner_position = *p;
         return p.has_value();
       }},
      {"banner_size", "a banner size such as Width320Height50",
       [](AdSettings& s, std::string_view v) {
         const auto z = parse_banner_size(v);
         if (z) s.banner_size = *z;
         return z.has_value();
       }},
      {"ad_break_delay", "seconds from 0 to 3600",
       [](AdSettings& s, std::string_view v) {
         const auto d = parse_delay(v);
         if (d) s.ad_break_delay = *d;
         return d.has_value();
       }},
      {"leaderboard_total_kills", "18 letters and digits",
       [](AdSettings& s, std::string_view v) {
         if (!is_leaderboard_id(v)) return false;
         s.leaderboard_total_kills = std::string(v);
         return true;
       }},
      {"leaderboard_level", "18 letters and digits",
       [](AdSettings& s, std::string_view v) {
         if (!is_leaderboard_id(v)) return false;
         s.leaderboard_level = std::string(v);
         return true;
       }},
  };
  return table;
}

void report(std::string_view source, int line, std::string_view what) {
  std::string text(source);
  text += " line " + std::to_string(line) + ": ";
  text += what;
  engine::log_line(text);
}

}  // namespace

AdSettings parse_ad_settings(std::string_view text, std::string_view source, AdSettings base) {
  AdSettings settings = std::move(base);
  bool in_ads_section = true;  // the top of the file counts as ours
  int line_number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::string_view name = trim(strip_comment(line));
      if (name.size() < 2 || name.back() != ']') {
        report(source, line_number, "a section header needs a closing ']'; the line is ignored");
        continue;
      }
      in_ads_section = trim(name.substr(1, name.size() - 2)) == "ads";
      continue;
    }
    if (!in_ads_section) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      report(source, line_number, "expected `key = value`; the line is ignored");
      continue;
    }
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view value = trim(strip_comment(trim(line.substr(eq + 1))));
    const KeyRule* rule = nullptr;
    for (const KeyRule& r : rules())
      if (r.key == key) rule = &r;
    if (rule == nullptr) {
      report(source, line_number, "unknown setting " + shown(key) + "; the line is ignored");
      continue;
    }
    if (!rule->apply(settings, value)) {
      report(source, line_number,
             std::string(key) + " " + shown(value) + " is not valid (expected " +
                 std::string(rule->expected) + "); the line is ignored");
    }
  }
  return settings;
}

AdSettings load_ad_settings(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kSettingsFileName;
  const std::string name = path.string();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return {};
  if (status.type() != std::filesystem::file_type::regular) {
    engine::log_line(name + ": not a regular file; using the built-in ad settings");
    return {};
  }
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxSettingsFileBytes) {
    engine::log_line(name + ": larger than " + std::to_string(kMaxSettingsFileBytes) +
                     " bytes; using the built-in ad settings");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    engine::log_line(name + ": cannot be opened; using the built-in ad settings");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_ad_settings(text.str(), name, {});
}

void use_ad_settings_file(engine::World& world, const std::filesystem::path& data_dir) {
  world.system<AdSettingsSystem>().settings = load_ad_settings(data_dir);
}

}  // namespace game
