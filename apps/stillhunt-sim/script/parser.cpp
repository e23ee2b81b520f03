/*
 * Parses script text in two stages: lex_line splits a line into tokens, then a reader walks them
 * through a TokenCursor. The readers report trouble by throwing ParseFailure, which parse_tokens
 * catches and joins with the line number into a ScriptError. parse_script cuts the source into
 * lines, passes them to parse_line and collects commands and errors side by side.
 */
#include "apps/stillhunt-sim/script/parser.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/script/command_reader.hpp"
#include "apps/stillhunt-sim/script/condition_reader.hpp"
#include "apps/stillhunt-sim/script/lexer.hpp"
#include "apps/stillhunt-sim/script/path_reader.hpp"
#include "apps/stillhunt-sim/script/token_cursor.hpp"

namespace sim {
namespace {

// Lexes text and hands the tokens to read; ParseFailure stops here.
template <class T, class Read>
Result<T> parse_tokens(std::string_view text, int line_number, Read read) {
  Result<std::vector<Token>> tokens = lex_line(text, line_number);
  if (!tokens) return tokens.error();
  TokenCursor cursor(tokens.value());
  try {
    return read(cursor);
  } catch (const ParseFailure& failure) {
    // ParseFailure carries only a message, so the line number is added here.
    return ScriptError{line_number, failure.message};
  }
}

}  // namespace

std::string to_string(const ScriptError& error) {
  return fmt::format("line {}: {}", error.line, error.message);
}

Result<std::optional<Command>> parse_line(std::string_view line, int line_number) {
  return parse_tokens<std::optional<Command>>(line, line_number,
                                              [](TokenCursor& cursor) -> std::optional<Command> {
                                                // A line without tokens is a success holding
                                                // nullopt, which parse_script skips without an
                                                // error.
                                                if (cursor.at_end()) return std::nullopt;
                                                return read_command(cursor);
                                              });
}

Result<Condition> parse_condition(std::string_view text, int line_number) {
  return parse_tokens<Condition>(text, line_number, [](TokenCursor& cursor) {
    Condition condition = read_condition(cursor);
    // Tokens left over after a complete condition are an error, not ignored.
    cursor.expect_end();
    return condition;
  });
}

Result<Path> parse_path(std::string_view text, int line_number) {
  return parse_tokens<Path>(text, line_number, [](TokenCursor& cursor) {
    cursor.set_context("path");
    Path path = read_path(cursor);
    cursor.expect_end();
    return path;
  });
}

ParsedScript parse_script(std::string_view source) {
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  if (source.starts_with(byte_order_mark)) source.remove_prefix(byte_order_mark.size());

  ParsedScript parsed;
  int line_number = 0;
  while (!source.empty()) {
    ++line_number;
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    Result<std::optional<Command>> result = parse_line(line, line_number);
    if (!result) {
      parsed.errors.push_back(result.error());
    } else if (result.value()) {
      // Moves the command out of result, which is not read again before the next turn makes a new
      // one.
      parsed.script.statements.push_back(Statement{line_number, *std::move(result).value()});
    }
  }
  return parsed;
}

}  // namespace sim
