#pragma once
// Smooth value noise on the plane, for terrain, rock shapes and colour
// variation. Pure functions of the inputs and a seed: the same scene always
// gets the same ground, whatever the world's generator has drawn.

#include <cstdint>

namespace engine::math {

// A lattice of random values in [-1, 1] at integer points, blended with a
// quintic fade; continuous with continuous slope. Period: none (hash-based).
float value_noise(float x, float z, std::uint32_t seed);
// Three dimensions, for shapes (rocks) rather than ground.
float value_noise(float x, float y, float z, std::uint32_t seed);

// Sum of `octaves` layers, each at twice the frequency and `gain` times the
// amplitude of the one before; normalised back into [-1, 1].
float fractal_noise(float x, float z, std::uint32_t seed, int octaves, float gain = 0.5f);

}  // namespace engine::math
