#pragma once
// Whether two values (vectors, quaternions) are the same to the bit: a zero's sign and a NaN's
// payload count, so a value compared so and kept is exactly the one written.

#include <cstring>
#include <type_traits>

namespace engine::math {

template <class T>
bool same_bits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine::math
