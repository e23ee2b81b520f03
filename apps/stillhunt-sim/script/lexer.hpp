#pragma once
// Splits one script line into tokens. Blanks are spaces and tabs; a '#' where a
// token could start begins a comment (inside a word, as in "AI#2", it is part
// of the word); double quotes make a text token with the escapes \n, \" and \\.

#include <string>
#include <string_view>
#include <vector>

#include "apps/stillhunt-sim/script/script_error.hpp"

namespace sim {

struct Token {
  enum class Kind { word, text };

  Kind kind = Kind::word;
  // Words as written; texts with their escapes decoded and no quotes.
  std::string text;
  // The token as it appears in the line, quotes and escapes included, for
  // messages that must show the writer what they wrote.
  std::string source;
  // True when no blank separates this token from the one before it, as in
  // "Main Panel"/0; the parser accepts that only where a path continues.
  bool joined = false;

  bool operator==(const Token&) const = default;
};

// Tokens of one line (without its line break). An unterminated text or an
// unknown escape is an error on line_number.
Result<std::vector<Token>> lex_line(std::string_view line, int line_number);

// The source form of a text: quoted, with the escapes lex_line reads.
std::string quote_text(std::string_view text);

}  // namespace sim
