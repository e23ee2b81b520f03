#include "platform/engine/math/random.hpp"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Spreads one 64-bit seed over the whole state so that nearby seeds give unrelated streams and
// no seed gives the all-zero state, from which the generator would never leave.
std::uint64_t split_mix(std::uint64_t& s) {
  s += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = s;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t kValueSteps = std::uint64_t{1} << 24;  // float holds 24 bits exactly

}  // namespace

void Random::seed(std::uint64_t seed) {
  std::uint64_t s = seed;
  for (auto& word : state_) word = split_mix(s);
}

std::uint64_t Random::next_u64() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

std::uint64_t Random::below(std::uint64_t span) {
  assert(span >= 1);
  // 2^64 mod span draws at the bottom would make low results likelier; skip them.
  const std::uint64_t threshold = (0 - span) % span;
  for (;;) {
    const std::uint64_t r = next_u64();
    if (r >= threshold) return r % span;
  }
}

int Random::range_int(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - static_cast<std::int64_t>(lo));
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(below(span)));
}

float Random::value() {
  return static_cast<float>(below(kValueSteps + 1)) / static_cast<float>(kValueSteps);
}

float Random::range_float(float lo, float hi) {
  const float t = value();
  if (t >= 1.0f) return hi;
  const float r = lo + (hi - lo) * t;
  // lo + (hi - lo) * t can round a hair past hi; keep the promised range.
  const float top = lo < hi ? hi : lo;
  const float bottom = lo < hi ? lo : hi;
  if (r > top) return top;
  if (r < bottom) return bottom;
  return r;
}

glm::vec3 Random::inside_unit_sphere() {
  for (;;) {
    const glm::vec3 p(range_float(-1.0f, 1.0f), range_float(-1.0f, 1.0f), range_float(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::on_unit_sphere() {
  for (;;) {
    const glm::vec3 p = inside_unit_sphere();
    const float len_sq = p.x * p.x + p.y * p.y + p.z * p.z;
    // Points near the centre lose direction precision when scaled up.
    if (len_sq > 1e-4f) return p / std::sqrt(len_sq);
  }
}

}  // namespace engine
