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

}  // namespace game
