#pragma once
// Number syntax shared by the script parser: decimal only, an optional sign,
// digits with an optional fraction and exponent ("-1.5", ".25", "2e-3"). No
// hexadecimal, no "inf" or "nan", nothing after the digits.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

enum class IntegerParse { ok, not_integer, out_of_range };

struct IntegerResult {
  IntegerParse status = IntegerParse::not_integer;
  std::int64_t value = 0;  // valid when ok; int32 range is checked by callers
};

// Integers up to 64 bits; larger magnitudes are out_of_range.
IntegerResult parse_integer(std::string_view text);

// A finite double, or nullopt (bad syntax or beyond the double range).
std::optional<double> parse_number(std::string_view text);

}  // namespace sim
