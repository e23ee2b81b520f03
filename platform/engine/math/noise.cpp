/*
 * Hashes integer lattice points into repeatable values and blends the eight corners of the cell
 * around a point. The planar form is the slice at y = 0, and the fractal form sums planar layers.
 */
#include "platform/engine/math/noise.hpp"

#include <cmath>

namespace engine::math {
namespace {

// Each step is reversible, so two different inputs cannot collide here.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Lattice value in [-1, 1].
float lattice(int x, int y, int z, std::uint32_t seed) {
  std::uint32_t h = seed;
  h = mix(h ^ static_cast<std::uint32_t>(x) * 0x8da6b343U);
  h = mix(h ^ static_cast<std::uint32_t>(y) * 0xd8163841U);
  h = mix(h ^ static_cast<std::uint32_t>(z) * 0xcb1ab31fU);
  // The top 24 bits fit a float exactly; 0 maps to -1 and 16777215 to 1.
  return static_cast<float>(h >> 8) * (2.f / 16777215.f) - 1.f;
}

float fade(float t) {
  return t * t * t * (t * (t * 6.f - 15.f) + 10.f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

float value_noise(float x, float y, float z, std::uint32_t seed) {
  // Floor keeps negatives in the right cell: -0.25 falls in cell -1 with fraction 0.75, where
  // truncation would pick cell 0.
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  const float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  auto row = [&](int dy, int dz) {
    return lerp(lattice(ix, iy + dy, iz + dz, seed), lattice(ix + 1, iy + dy, iz + dz, seed), tx);
  };
  const float near = lerp(row(0, 0), row(1, 0), ty);
  const float far = lerp(row(0, 1), row(1, 1), ty);
  return lerp(near, far, tz);
}

float value_noise(float x, float z, std::uint32_t seed) {
  return value_noise(x, 0.f, z, seed);
}

float fractal_noise(float x, float z, std::uint32_t seed, int octaves, float gain) {
  float sum = 0.f, amplitude = 1.f, total = 0.f, frequency = 1.f;
  for (int i = 0; i < octaves; ++i) {
    // A separate seed per octave keeps layers from repeating one lattice at smaller scales.
    sum +=
        amplitude * value_noise(x * frequency, z * frequency, seed + static_cast<std::uint32_t>(i));
    total += amplitude;
    amplitude *= gain;
    frequency *= 2.f;
  }
  return total > 0.f ? sum / total : 0.f;
}

}  // namespace engine::math
