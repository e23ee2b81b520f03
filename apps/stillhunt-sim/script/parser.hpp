#pragma once
// Parses scripts of the headless runner: one command a line, '#' comments,
// blank-separated words, double-quoted texts. Every failure is a ScriptError
// naming the line, what was expected and what was found; nothing throws.

#include <optional>
#include <string_view>
#include <vector>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/script_error.hpp"

namespace sim {

struct ParsedScript {
  Script script;                    // the lines that parsed
  std::vector<ScriptError> errors;  // one per bad line, in line order

  bool ok() const { return errors.empty(); }
};

// The whole script. Lines end at '\n' (a '\r' before it is dropped); a byte
// order mark at the start is skipped. Every line is checked, so one run
// reports all bad lines.
ParsedScript parse_script(std::string_view source);

// One line; nullopt for a blank or comment-only line.
Result<std::optional<Command>> parse_line(std::string_view line, int line_number);

// A condition or a path on its own, as they are written after "expect".
Result<Condition> parse_condition(std::string_view text, int line_number = 1);
Result<Path> parse_path(std::string_view text, int line_number = 1);

}  // namespace sim
