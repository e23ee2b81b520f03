#pragma once
// Sums and products of the saved store's 32-bit counters wrap around in two's
// complement rather than overflow: the store may hold any 32-bit value (an
// edited file, say), and no value may make the arithmetic undefined.

#include <cstdint>

namespace game {

constexpr std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapping_mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace game
