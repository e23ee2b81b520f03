/*
 * Hands out the tokens of one line in order and checks the kind and range of what it reads. The
 * typed readers go through next, which moves pos_ forward by one token and insists on a blank
 * before it; next_joined takes the tokens that touch their predecessor. Failures pass through
 * fail, which throws ParseFailure with the current context in front, so a reader that returns has
 * a valid value.
 */
#include "apps/stillhunt-sim/script/token_cursor.hpp"

#include <fmt/format.h>

#include <limits>

#include "apps/stillhunt-sim/script/numbers.hpp"

namespace sim {

// A null token stands for the end of the line. A text's source is inserted without further quotes,
// while a word gets a pair around it.
std::string describe(const Token* token) {
  if (token == nullptr) return "end of line";
  if (token->kind == Token::Kind::text) return "the text " + token->source;
  return "\"" + token->source + "\"";
}

void TokenCursor::fail(std::string_view message) const {
  throw ParseFailure{context_.empty() ? std::string(message)
                                      : fmt::format("{}: {}", context_, message)};
}

void TokenCursor::fail_expected(std::string_view expected, const Token* found) const {
  fail(fmt::format("expected {}, found {}", expected, describe(found)));
}

const Token& TokenCursor::next(std::string_view expected) {
  if (at_end()) fail_expected(expected, nullptr);
  const Token& token = tokens_[pos_];
  // Checked before pos_ moves, so a token stuck to its predecessor is refused without being
  // consumed.
  if (token.joined) {
    fail(fmt::format("expected a blank before {} (it is stuck to the token before it)",
                     describe(&token)));
  }
  ++pos_;
  return token;
}

// Returns nullptr and consumes nothing when a blank or the end of the line follows, so callers can
// use it to probe for an optional continuation.
const Token* TokenCursor::next_joined() {
  if (at_end() || !tokens_[pos_].joined) return nullptr;
  return &tokens_[pos_++];
}

std::string TokenCursor::word(std::string_view expected) {
  const Token& token = next(expected);
  // A quoted token is refused even if its content would fit, so quotes cannot stand in for a
  // keyword or class name.
  if (token.kind != Token::Kind::word) fail_expected(expected, &token);
  return token.text;
}

std::string TokenCursor::text(std::string_view expected) {
  const Token& token = next(expected);
  if (token.kind != Token::Kind::text) fail_expected(expected, &token);
  return token.text;
}

// Takes a bare word or a quoted text alike and refuses only an empty one.
std::string TokenCursor::name(std::string_view expected) {
  const Token& token = next(expected);
  if (token.text.empty()) fail_expected(fmt::format("{} that is not empty", expected), &token);
  return token.text;
}

std::int32_t TokenCursor::integer(std::string_view expected) {
  const Token& token = next(expected);
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // A quoted token gets the default result, whose status is not_integer, so "5" in quotes is no
  // integer.
  const IntegerResult parsed =
      token.kind == Token::Kind::word ? parse_integer(token.text) : IntegerResult{};
  if (parsed.status == IntegerParse::not_integer) {
    fail_expected(fmt::format("{} (an integer)", expected), &token);
  }
  if (parsed.status == IntegerParse::out_of_range || parsed.value < lo || parsed.value > hi) {
    fail_expected(fmt::format("{} from {} to {}", expected, lo, hi), &token);
  }
  return static_cast<std::int32_t>(parsed.value);
}

int TokenCursor::count(std::string_view expected) {
  const Token& token = next(expected);
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  const IntegerResult parsed =
      token.kind == Token::Kind::word ? parse_integer(token.text) : IntegerResult{};
  if (parsed.status == IntegerParse::not_integer) {
    fail_expected(fmt::format("{} (a whole number, 0 or more)", expected), &token);
  }
  // The value means something only when the status is ok, hence the double test. -5 is answered
  // with "0 or more", while a number beyond 64 bits gets the full range from the next check.
  if (parsed.status == IntegerParse::ok && parsed.value < 0) {
    fail_expected(fmt::format("{} (0 or more)", expected), &token);
  }
  if (parsed.status == IntegerParse::out_of_range || parsed.value > hi) {
    fail_expected(fmt::format("{} from 0 to {}", expected, hi), &token);
  }
  return static_cast<int>(parsed.value);
}

double TokenCursor::number(std::string_view expected) {
  const Token& token = next(expected);
  const auto parsed =
      token.kind == Token::Kind::word ? parse_number(token.text) : std::optional<double>{};
  if (!parsed) fail_expected(fmt::format("{} (a finite decimal number)", expected), &token);
  return *parsed;
}

double TokenCursor::non_negative(std::string_view expected) {
  const double value = number(expected);
  // number has already moved past the token, so the one to report is at pos_ - 1. "-0" passes, as
  // negative zero is not below 0.
  if (value < 0) fail_expected(fmt::format("{} (0 or more)", expected), &tokens_[pos_ - 1]);
  return value;
}

Value TokenCursor::value(std::string_view expected) {
  const Token& token = next(expected);
  // Texts are settled first, so a quoted "true" or "12" stays a text and only bare words become
  // flags or numbers.
  if (token.kind == Token::Kind::text) return token.text;
  if (token.text == "true") return true;
  if (token.text == "false") return false;
  if (const auto parsed = parse_number(token.text)) return *parsed;
  fail_expected(fmt::format("{} (a number, true, false or a quoted text)", expected), &token);
}

void TokenCursor::expect_end() {
  if (at_end()) return;
  const Token& extra = tokens_[pos_];
  // In "Gun"x the leftover x touches the text before it, so the message asks for a blank instead
  // of the end of the line.
  if (extra.joined) {
    fail(fmt::format("expected a blank before {} (it is stuck to the token before it)",
                     describe(&extra)));
  }
  fail_expected("the end of the line", &extra);
}

}  // namespace sim
