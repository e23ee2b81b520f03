/*
 * Cuts a script line into tokens in one pass from left to right, and turns a text back into its
 * quoted form. In lex_line, after_blank carries the state between tokens: it decides whether '#'
 * opens a comment and whether a token is joined to the one before it. The first error ends the
 * line, and the tokens read up to there are dropped.
 */
#include "apps/stillhunt-sim/script/lexer.hpp"

#include <fmt/format.h>

namespace sim {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

Result<std::vector<Token>> lex_line(std::string_view line, int line_number) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  bool after_blank = true;
  while (i < line.size()) {
    const char c = line[i];
    if (is_blank(c)) {
      after_blank = true;
      ++i;
      continue;
    }
    // Inside a word the loop further down consumes '#', so after_blank matters right after a
    // closing quote: there '#' starts a joined word, not a comment.
    if (c == '#' && after_blank) break;

    Token token;
    token.joined = !tokens.empty() && !after_blank;
    const std::size_t start = i;
    if (c == '"') {
      token.kind = Token::Kind::text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        if (d != '\\') {
          token.text += d;
          ++i;
          continue;
        }
        // A backslash at the very end has nothing to escape; leaving with closed still false
        // reports the text as unterminated.
        if (i + 1 == line.size()) break;
        const char e = line[i + 1];
        switch (e) {
          case 'n':
            token.text += '\n';
            break;
          case '"':
            token.text += '"';
            break;
          case '\\':
            token.text += '\\';
            break;
          default:
            return ScriptError{line_number,
                               fmt::format("unknown escape \"\\{}\" in a text; the escapes are "
                                           "\\n, \\\" and \\\\",
                                           e)};
        }
        i += 2;
      }
      if (!closed) {
        return ScriptError{line_number,
                           fmt::format("unterminated text {}: expected a closing '\"' before "
                                       "the end of the line",
                                       line.substr(start))};
      }
    } else {
      // A word runs to the next blank or quote; a quote right after it starts
      // a joined text token that the parser will refuse outside a path.
      while (i < line.size() && !is_blank(line[i]) && line[i] != '"') ++i;
      // At least one character was taken, since c is neither a blank nor a quote here, so the
      // outer loop moves on.
      token.text = std::string(line.substr(start, i - start));
    }
    // For "a\"b" the text is a"b, while source keeps all six characters.
    token.source = std::string(line.substr(start, i - start));
    tokens.push_back(std::move(token));
    after_blank = false;
  }
  return tokens;
}

std::string quote_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        // Other characters, tabs included, pass unchanged because lex_line takes them as they are
        // between quotes.
        out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace sim
