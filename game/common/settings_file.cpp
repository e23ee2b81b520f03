/*
 * Loads the settings file into one string and cuts that text into lines tagged with their section.
 * The lines hold views, so the text passed to read_settings_lines() must outlive them. Callers
 * judge the keys themselves and word their complaints with the two log helpers at the end.
 */
#include "game/common/settings_file.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/log/log.hpp"

namespace game {
namespace {

constexpr std::size_t kShownTextLimit = 48;  // characters of a key or value quoted in the log

bool is_blank(char c) {
  // The file is read in binary, so the carriage return of a CRLF line ending arrives here and is
  // trimmed as a blank.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts a comment that follows a value: '#' or ';' after a blank.
std::string_view strip_comment(std::string_view s) {
  // Starts at 1 because each test looks at the character before. "5 # x" is cut to "5 ", which the
  // caller trims, while "a#b" stays whole.
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i] == '#' || s[i] == ';') && is_blank(s[i - 1])) return s.substr(0, i);
  return s;
}

}  // namespace

std::vector<SettingsLine> read_settings_lines(std::string_view text) {
  std::vector<SettingsLine> lines;
  std::string_view section;
  bool after_broken_header = false;
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Without a further newline find() gives npos and the minimum is the text's end, so an
    // unterminated last line is still read.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    SettingsLine out;
    out.line = line_number;
    if (line.front() == '[') {
      const std::string_view name = trim(strip_comment(line));
      if (name.size() < 2 || name.back() != ']') {
        out.kind = SettingsLine::Kind::BrokenHeader;
        out.section = section;
        // Copied before the flag is raised: the first broken header reports false, and the lines
        // after it report true until a well-formed header clears it.
        out.after_broken_header = after_broken_header;
        lines.push_back(out);
        after_broken_header = true;
      } else {
        section = trim(name.substr(1, name.size() - 2));
        after_broken_header = false;
      }
      continue;
    }
    out.section = section;
    out.after_broken_header = after_broken_header;
    // Only the first '=' splits, so "u = a?b=c" gives the value "a?b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      out.kind = SettingsLine::Kind::NoEquals;
    } else {
      out.key = trim(line.substr(0, eq));
      out.value = trim(strip_comment(trim(line.substr(eq + 1))));
    }
    lines.push_back(out);
  }
  return lines;
}

std::optional<std::string> read_settings_file(const std::filesystem::path& path,
                                              std::string_view fallback) {
  const std::string name = path.string();
  const std::string tail = "; " + std::string(fallback);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before ec, since a missing path may set ec too and must stay quiet.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) {
    engine::log_line(name + ": cannot be examined (" + ec.message() + ")" + tail);
    return std::nullopt;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    engine::log_line(name + ": not a regular file" + tail);
    return std::nullopt;
  }
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxSettingsFileBytes) {
    engine::log_line(name + ": larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes" +
                     tail);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    engine::log_line(name + ": cannot be opened" + tail);
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string quoted_for_log(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, kShownTextLimit)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kShownTextLimit) out += "...";
  return "\"" + out + "\"";
}

void report_settings_line(std::string_view source, int line, std::string_view what) {
  engine::log_line(std::string(source) + " line " + std::to_string(line) + ": " +
                   std::string(what));
}

}  // namespace game
