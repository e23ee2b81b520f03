/*
 * Turns a terrain description into a height grid, then answers questions about that ground and
 * colours it. Noise and a raised rim give a raw height, which is then levelled around a shared
 * list of clearings; the same list answers whether a point is clear, so both agree on the centres
 * and radii. Slope and colour are read from the finished grid, so make_terrain has to run before
 * them, and the colours need the same description the grid was made from.
 */
#include "game/scenes/level_terrain.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/math/noise.hpp"

namespace game {
namespace {

// Flat ground kept around each placement and the pickup spawner, metres.
constexpr float kSpawnClearing = 10.f;

// Eases from 0 at e0 to 1 at e1, clamped outside. The two edges must differ, as their distance is
// a divisor.
float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// The order matters where clearings overlap: make_terrain blends them one after another, so a
// later one pulls on the result of the earlier ones.
template <class F>
void for_each_clearing(const Terrain& terrain, F&& f) {
  f(Clearing{.x = 0.f, .z = 0.f, .radius = kSpawnClearing});
  for (const Placement& p : kPlacements) f(Clearing{.x = p.x, .z = p.z, .radius = kSpawnClearing});
  for (const Clearing& c : terrain.clearings) f(c);
}

// Hills and hollows with the rim, before the clearings flatten them.
float raw_height(const Terrain& t, float x, float z, float half) {
  const float k = 1.f / t.feature_size;
  const float hills = engine::math::fractal_noise(x * k, z * k, t.seed, 4, 0.45f);
  // The broad layer alone at half strength, so hollows and tops read from afar.
  const float broad = engine::math::value_noise(x * k * 0.5f, z * k * 0.5f, t.seed + 101U);
  // The larger of the two axis distances makes the rim follow the square border. With half at 100
  // m it starts 72 m out and reaches full height at 100 m.
  const float edge = std::max(std::abs(x), std::abs(z)) / half;
  const float rim = t.rim_height * smoothstep(0.72f, 1.f, edge);
  return t.relief * (0.75f * hills + 0.5f * broad) + rim;
}

}  // namespace

bool in_clearing(const Terrain& terrain, float x, float z, float margin) {
  bool inside = false;
  for_each_clearing(terrain, [&](const Clearing& c) {
    const float r = c.radius + margin;
    // Squared distances avoid a root; a point exactly on the edge counts as outside.
    if ((x - c.x) * (x - c.x) + (z - c.z) * (z - c.z) < r * r) inside = true;
  });
  return inside;
}

std::shared_ptr<const engine::Heightfield> make_terrain(const Terrain& terrain) {
  auto field = std::make_shared<engine::Heightfield>();
  field->width = terrain.samples;
  field->depth = terrain.samples;
  field->cell_size = terrain.cell_size;
  // One less than the sample count, since cells lie between samples: 101 samples 2 m apart run
  // from -100 to 100.
  const float half = 0.5f * static_cast<float>(terrain.samples - 1) * terrain.cell_size;
  field->origin = {-half, 0.f, -half};
  field->heights.resize(static_cast<std::size_t>(terrain.samples) * terrain.samples);
  for (int z = 0; z < terrain.samples; ++z)
    for (int x = 0; x < terrain.samples; ++x) {
      const float wx = field->origin.x + static_cast<float>(x) * terrain.cell_size;
      const float wz = field->origin.z + static_cast<float>(z) * terrain.cell_size;
      float h = raw_height(terrain, wx, wz, half);
      // Each clearing pulls the ground towards the height at its centre: flat
      // inside its radius, blending back out over as far again.
      for_each_clearing(terrain, [&](const Clearing& c) {
        const float d = std::hypot(wx - c.x, wz - c.z);
        // For a radius of 10 the weight is 1 up to 10 m, 0.5 at 15 m and 0 from 20 m.
        const float w = 1.f - smoothstep(c.radius, 2.f * c.radius, d);
        // The target is the raw height at the centre, so it doesn't depend on which clearings were
        // applied before.
        if (w > 0.f) h += (raw_height(terrain, c.x, c.z, half) - h) * w;
      });
      field->heights[static_cast<std::size_t>(z) * terrain.samples + x] = h;
    }
  return field;
}

float terrain_slope(const engine::Heightfield& field, float x, float z) {
  // Differences across a fraction of a cell stay on one triangle or its neighbour.
  const float d = 0.25f * field.cell_size;
  const float sx = (field.height_at(x + d, z) - field.height_at(x - d, z)) / (2.f * d);
  const float sz = (field.height_at(x, z + d) - field.height_at(x, z - d)) / (2.f * d);
  return std::hypot(sx, sz);
}

std::shared_ptr<const std::vector<glm::vec3>> terrain_colors(const engine::Heightfield& field,
                                                             const Terrain& terrain) {
  auto colors = std::make_shared<std::vector<glm::vec3>>(field.heights.size());
  const float lo = field.min_height();
  // The cap keeps a high rim from using up the low-to-high range, and the floor prevents a
  // division by zero on level ground. With relief 4, lowest -2 and highest 20, the span is 10, so
  // height 3 gives t = 0.5.
  const float span = std::max(0.01f, std::min(field.max_height(), lo + 2.5f * terrain.relief) - lo);
  const glm::vec3 low{terrain.low.r, terrain.low.g, terrain.low.b};
  const glm::vec3 high{terrain.high.r, terrain.high.g, terrain.high.b};
  const glm::vec3 slope{terrain.slope.r, terrain.slope.g, terrain.slope.b};
  const glm::vec3 patch{terrain.patch.r, terrain.patch.g, terrain.patch.b};
  for (int z = 0; z < field.depth; ++z)
    for (int x = 0; x < field.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(z) * field.width + x;
      const float wx = field.origin.x + static_cast<float>(x) * field.cell_size;
      const float wz = field.origin.z + static_cast<float>(z) * field.cell_size;
      const float t = std::clamp((field.heights[i] - lo) / span, 0.f, 1.f);
      glm::vec3 c = glm::mix(low, high, t);
      const float n =
          0.5f + 0.5f * engine::math::fractal_noise(wx / 18.f, wz / 18.f, terrain.seed + 7U, 3);
      // A patch_amount of 0.3 starts patches at n = 0.7 and completes them at 0.85.
      c = glm::mix(c, patch,
                   smoothstep(1.f - terrain.patch_amount, 1.f - terrain.patch_amount + 0.15f, n));
      const float s = terrain_slope(field, wx, wz);
      // Blended after the patches, so steep ground covers them.
      c = glm::mix(c, slope, smoothstep(terrain.slope_start, terrain.slope_start + 0.25f, s));
      // A touch of fine grain, so that flat ground is not one flat colour.
      const float grain = engine::math::value_noise(wx / 3.f, wz / 3.f, terrain.seed + 13U);
      (*colors)[i] = c * (1.f + 0.06f * grain);
    }
  return colors;
}

}  // namespace game
