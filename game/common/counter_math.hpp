#pragma once
// Arithmetic on the saved store's 32-bit counters (coins, kills, ammunition,
// the level). The store may hold any 32-bit value (an edited file, say), so
// sums and products are held within the 32-bit range instead of overflowing:
// a balance at the limit stays at the limit rather than turning negative.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

constexpr std::int32_t clamp_to_int32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// b is a count, price or reward, far from the 64-bit limits: the 64-bit sum is exact.
constexpr std::int32_t saturating_add(std::int32_t a, std::int64_t b) {
  return clamp_to_int32(static_cast<std::int64_t>(a) + b);
}

// Both factors are 32-bit, so their 64-bit product is exact.
constexpr std::int32_t saturating_mul(std::int32_t a, std::int32_t b) {
  return clamp_to_int32(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

}  // namespace game
