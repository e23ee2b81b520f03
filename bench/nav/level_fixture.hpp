#pragma once
// A level-sized environment for the navigation benchmarks: 256 m x 256 m of gentle hills
// sampled every metre, with a few hundred boxes and trunks scattered over it.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/nav/nav_geometry.hpp"

namespace bench_nav {

struct Level {
  std::vector<float> heights;
  engine::NavGeometry geometry;
};

inline float hill_height(float x, float z) {
  // Long, low waves: the steepest slope stays near 15 degrees, well inside the walkable limit.
  return 3.0f * std::sin(x * 0.045f) * std::cos(z * 0.037f) + 1.5f * std::sin((x + z) * 0.11f);
}

inline Level make_level(int obstacles = 300, std::uint32_t seed = 7) {
  Level level;
  const int samples = 257;
  level.heights.resize(static_cast<std::size_t>(samples) * samples);
  for (int z = 0; z < samples; ++z) {
    for (int x = 0; x < samples; ++x) {
      level.heights[static_cast<std::size_t>(z) * samples + x] =
          hill_height(static_cast<float>(x), static_cast<float>(z));
    }
  }
  engine::NavHeightfield terrain;
  terrain.width = samples;
  terrain.depth = samples;
  terrain.cell_size = 1.0f;
  terrain.origin = glm::vec3(-128.0f, 0.0f, -128.0f);
  terrain.heights = level.heights;
  level.geometry.terrains.push_back(terrain);

  std::uint32_t state = seed;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < obstacles; ++i) {
    engine::NavObstacle o;
    const float x = -120.0f + 240.0f * next();
    const float z = -120.0f + 240.0f * next();
    o.shape = i % 3 == 0 ? engine::NavObstacleShape::cylinder : engine::NavObstacleShape::box;
    o.half_extents = glm::vec3(0.4f + 2.0f * next(), 1.0f + next(), 0.4f + 2.0f * next());
    o.position = glm::vec3(x, hill_height(x + 128.0f, z + 128.0f) + o.half_extents.y, z);
    o.yaw = 360.0f * next();
    level.geometry.obstacles.push_back(o);
  }
  return level;
}

}  // namespace bench_nav
