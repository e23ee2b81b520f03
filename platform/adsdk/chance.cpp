#include "platform/adsdk/chance.hpp"

namespace adsdk {

std::uint64_t Chance::next_bits() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double Chance::next_unit() {
  // The top 53 bits fill a double's mantissa exactly.
  return static_cast<double>(next_bits() >> 11) * 0x1.0p-53;
}

}  // namespace adsdk
