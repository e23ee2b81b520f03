#pragma once
// The user's settings file, settings.ini in the data directory, as lines; the parts of the
// game that keep settings there (ads, menu) judge the keys of their own sections.
//
// `key = value` lines; '#' or ';' starts a comment at the start of a line or after a blank
// (so a URL's '#fragment' survives); blank lines are skipped; `[name]` starts a section.
// The lines before the first header are the top of the file, shared by every part.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::string_view kSettingsFileName = "settings.ini";
// Anything larger is not a settings file somebody wrote by hand.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 64 * 1024;

// One line that is neither blank nor a comment. The views point into the text that was read.
struct SettingsLine {
  enum class Kind {
    Entry,         // key = value
    NoEquals,      // words without a '='
    BrokenHeader,  // a '[' line without its closing ']'
  };
  Kind kind = Kind::Entry;
  int line = 0;  // 1-based
  // The name of the last well-formed header above the line; empty at the top of the file.
  std::string_view section;
  // A broken header stands between that header and this line, so which section the writer
  // meant is not known.
  bool after_broken_header = false;
  std::string_view key;    // Entry only: trimmed
  std::string_view value;  // Entry only: trimmed, a trailing comment cut
};

std::vector<SettingsLine> read_settings_lines(std::string_view text);

// The contents of the settings file at `path`. A missing file is no problem and gives
// nullopt quietly; one that cannot be examined, is not a regular file, is larger than
// kMaxSettingsFileBytes or cannot be opened gives one log line, naming the file and ending
// in `fallback` (what the caller does instead), and nullopt.
std::optional<std::string> read_settings_file(const std::filesystem::path& path,
                                              std::string_view fallback);

// A key or value as it may appear in a log line: quoted, printable, at most 48 characters.
std::string quoted_for_log(std::string_view text);
// One log line: "<source> line <line>: <what>".
void report_settings_line(std::string_view source, int line, std::string_view what);

}  // namespace game
