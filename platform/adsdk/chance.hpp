#pragma once
// The network's own seeded generator (splitmix64). It is written out here so
// that a seed gives the same run with any standard library.

#include <cstdint>

namespace adsdk {

class Chance {
 public:
  explicit Chance(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next_bits();

  // Uniform in [0, 1).
  double next_unit();

 private:
  std::uint64_t state_;
};

}  // namespace adsdk
