/*
 * Turns the text of the user's settings file into an AdSettings value. Each line is matched by its
 * key against a table of rules, and the rule found both checks the text and stores it. Lines are
 * applied in file order to a copy of the base settings, so a rejected line leaves the earlier
 * value in place and a later valid line replaces it. The finished value is then put into the
 * world's AdSettingsSystem as a whole.
 */
#include "game/ads/ad_settings_file.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/common/menu_setting_keys.hpp"
#include "platform/adsdk/ad_unit.hpp"
#include "platform/engine/core/world.hpp"

namespace game {
namespace {

// Inclusive upper limit. The range is also written out in the expected text of the ad_break_delay
// rule, so the two must change together.
constexpr float kMaxDelay = 3600.f;  // seconds
constexpr std::size_t kLeaderboardIdLength = 18;

// Compares ASCII ranges directly, so the answer does not depend on the locale and bytes outside
// ASCII are refused.
bool is_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_leaderboard_id(std::string_view s) {
  if (s.size() != kLeaderboardIdLength) return false;
  for (char c : s)
    if (!is_alnum(c)) return false;
  return true;
}

// Accepts words separated by single commas, with no blanks. The counter holds the length of the
// current word: in "a,,b" it is 0 at the second comma, so the list is refused.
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
  // Refuses a trailing comma: "a,b," leaves the counter at 0 here.
  return word > 0;
}

// Matches exactly and by case, so "True" or "yes" gives nullopt. That keeps a malformed value
// apart from a valid false.
std::optional<bool> parse_flag(std::string_view s) {
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return std::nullopt;
}

std::optional<float> parse_delay(std::string_view s) {
  float v = 0.f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "2.5s" stops at the s and is refused. The isfinite check is
  // needed because from_chars also reads "inf" and "nan", and a nan would pass both range
  // comparisons below.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  if (v < 0.f || v > kMaxDelay) return std::nullopt;
  return v;
}

// One settable key: applies the text to the settings, or returns what a
// valid value looks like.
struct KeyRule {
  std::string_view key;
  std::string_view expected;
  // Returns false for a bad value and must then leave the settings untouched, since the caller
  // goes on with the same object.
  std::function<bool(AdSettings&, std::string_view)> apply;
};

// Builds the rule for one ad-unit key. The pointer to member is captured, so one lambda body
// serves all six id fields.
KeyRule unit_rule(std::string_view key, std::string AdSettings::*member) {
  return {key, "32 lowercase hexadecimal characters", [member](AdSettings& s, std::string_view v) {
            if (!adsdk::is_valid_ad_unit(v)) return false;
            s.*member = std::string(v);
            return true;
          }};
}

const std::vector<KeyRule>& rules() {
  // Built on the first call and kept for the rest of the run. The keys and expected texts are
  // views of string literals, so they stay valid as long as the table does.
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

}  // namespace

// For example, "ad_break_delay = 5" followed by "ad_break_delay = 9999" stores 5, then logs the
// second line and returns with 5 still set.
AdSettings parse_ad_settings(std::string_view text, std::string_view source, AdSettings base) {
  AdSettings settings = std::move(base);
  for (const SettingsLine& line : read_settings_lines(text)) {
    // A broken header is reported whatever section it stands in; the lines after it stay
    // with the last good header.
    if (line.kind == SettingsLine::Kind::BrokenHeader) {
      report_settings_line(source, line.line,
                           "a section header needs a closing ']'; the line is ignored");
      continue;
    }
    const bool at_top = line.section.empty();
    // This test comes before the one for a missing equals sign, so a malformed line inside another
    // part's section is passed over without a log line.
    if (!at_top && line.section != "ads") continue;
    if (line.kind == SettingsLine::Kind::NoEquals) {
      report_settings_line(source, line.line, "expected `key = value`; the line is ignored");
      continue;
    }
    const KeyRule* rule = nullptr;
    // The loop does not stop at a match, which is harmless while the keys in the table are
    // distinct; with a repeated key the last rule would win.
    for (const KeyRule& r : rules())
      if (r.key == line.key) rule = &r;
    if (rule == nullptr) {
      // The top of the file is shared: the menu reads its keys there and says nothing of
      // the rest, so this reader names only the keys that neither part knows.
      if (!(at_top && is_menu_setting(line.key)))
        report_settings_line(
            source, line.line,
            "unknown setting " + quoted_for_log(line.key) + "; the line is ignored");
      continue;
    }
    if (!rule->apply(settings, line.value)) {
      report_settings_line(source, line.line,
                           std::string(line.key) + " " + quoted_for_log(line.value) +
                               " is not valid (expected " + std::string(rule->expected) +
                               "); the line is ignored");
    }
  }
  return settings;
}

AdSettings load_ad_settings(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kSettingsFileName;
  const auto text = read_settings_file(path, "using the built-in ad settings");
  // Without any text to parse, the result is a default AdSettings, which holds the built-in
  // values.
  if (!text) return {};
  return parse_ad_settings(*text, path.string(), {});
}

// Replaces the whole settings object, so values set in the system earlier do not survive. Code
// that copied a setting before this call keeps the old one.
void use_ad_settings_file(engine::World& world, const std::filesystem::path& data_dir) {
  world.system<AdSettingsSystem>().settings = load_ad_settings(data_dir);
}

}  // namespace game
