#include "game/menu/menu_support.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace game {

std::string decimal(std::int32_t value) {
  return std::to_string(value);
}

std::string shortest(float value) {
  // 32 characters hold any float in its shortest form ("-1.17549435e-38" is 15).
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::int32_t saturating_add(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // b is a price or a reward, far from the 64-bit limits, so the sum cannot overflow.
  return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + b, lo, hi));
}

}  // namespace game
