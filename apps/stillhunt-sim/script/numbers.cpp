/*
 * Converts whole tokens to numbers. Both parsers check the spelling first and convert second, so
 * trailing characters and forms such as "inf" or "0x10" are refused instead of being read in part.
 * parse_integer tells a bad spelling from a value that does not fit in 64 bits; parse_number gives
 * an empty result for both a bad spelling and an overflow.
 */
#include "apps/stillhunt-sim/script/numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sim {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Length of a run of digits starting at pos.
std::size_t digits_at(std::string_view s, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < s.size() && is_digit(s[pos + n])) ++n;
  return n;
}

bool is_decimal_number(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t whole = digits_at(s, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = digits_at(s, i);
    i += fraction;
  }
  // Digits on one side of the point are enough: ".5" and "5." pass, "." and "-" do not.
  if (whole == 0 && fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponent = digits_at(s, i);
    // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
    if (exponent == 0) return false;
    i += exponent;
  }
  return i == s.size();
}

}  // namespace

IntegerResult parse_integer(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  const std::size_t start = !digits.empty() && digits.front() == '-' ? 1 : 0;
  if (digits.size() == start || digits_at(digits, start) != digits.size() - start) {
    return {IntegerParse::not_integer, 0};
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The digits were checked above, so 9223372036854775808, one past the largest value, is reported
  // here and not as not_integer.
  if (ec == std::errc::result_out_of_range) return {IntegerParse::out_of_range, 0};
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    return {IntegerParse::not_integer, 0};
  }
  return {IntegerParse::ok, value};
}

std::optional<double> parse_number(std::string_view text) {
  if (!is_decimal_number(text)) return std::nullopt;
  // from_chars accepts a leading '-' but no '+'. front() is valid because an empty text has failed
  // the spelling check.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Out of range covers underflow too, which reads as (signed) zero; strtod
    // tells the two apart. The program never changes the C locale, so '.' holds.
    value = std::strtod(std::string(text).c_str(), nullptr);
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  // "1e999" comes back from strtod as infinity and is refused here; "1e-999" comes back as zero
  // and passes.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace sim
