#pragma once
// Reads the tokens of one line in order, as typed values. Used only inside the
// parser: a bad token throws ParseFailure, which parse_line turns into a
// ScriptError with the line number, so nothing escapes the parser.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/lexer.hpp"

namespace sim {

struct ParseFailure {
  std::string message;
};

class TokenCursor {
 public:
  explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

  // Prefix of every message, such as "until text"; set as parsing goes deeper.
  void set_context(std::string context) { context_ = std::move(context); }
  const std::string& context() const { return context_; }

  bool at_end() const { return pos_ == tokens_.size(); }
  const Token* peek() const { return at_end() ? nullptr : &tokens_[pos_]; }

  // The next token, which must be separated from the one before by a blank.
  const Token& next(std::string_view expected);
  // The next token if it is joined to the one just read (no blank between).
  const Token* next_joined();

  std::string word(std::string_view expected);
  std::string text(std::string_view expected);
  // A word or a text: names of keys, buttons, axes and store keys.
  std::string name(std::string_view expected);

  std::int32_t integer(std::string_view expected);
  // Counts and indices: 0 to INT32_MAX.
  int count(std::string_view expected);
  double number(std::string_view expected);
  double non_negative(std::string_view expected);
  Value value(std::string_view expected);

  // Fails unless every token has been read.
  void expect_end();

  // "expected X, found Y" with the context in front.
  [[noreturn]] void fail_expected(std::string_view expected, const Token* found) const;
  [[noreturn]] void fail(std::string_view message) const;

 private:
  const std::vector<Token>& tokens_;
  std::size_t pos_ = 0;
  std::string context_;
};

// How a token is shown in messages: "frames", the text "a b", end of line.
std::string describe(const Token* token);

}  // namespace sim
