#pragma once
// The world's seeded random generator. Runs must repeat bit for bit on every standard library,
// so the generator (xoshiro256**) and every distribution here are our own code.

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5eed5eed5eed5eedULL;

  Random() : Random(kDefaultSeed) {}
  explicit Random(std::uint64_t seed) { this->seed(seed); }

  // Restarts the sequence; the same seed always gives the same draws.
  void seed(std::uint64_t seed);

  // 64 uniform bits.
  std::uint64_t next_u64();

  // Uniform integer in [lo, hi) without modulo bias; lo when hi <= lo.
  int range_int(int lo, int hi);

  // Uniform in [lo, hi] with both ends reachable; hi < lo gives a value in [hi, lo].
  float range_float(float lo, float hi);

  // Uniform in [0, 1], both ends included, on a grid of 2^-24.
  float value();

  // Uniform point in the solid unit ball (length <= 1).
  glm::vec3 inside_unit_sphere();

  // Uniform unit-length direction.
  glm::vec3 on_unit_sphere();

 private:
  // Uniform in [0, span) for span >= 1, by rejecting the short tail of the 64-bit range.
  std::uint64_t below(std::uint64_t span);

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
