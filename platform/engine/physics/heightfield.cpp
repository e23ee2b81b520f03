/*
 * Checks a height grid, finds its extremes and interpolates its surface on the two triangles of
 * each cell. height_at relies on a grid that passes valid(), whose minimum of two samples each way
 * guarantees at least one cell.
 */
#include "platform/engine/physics/heightfield.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

bool Heightfield::valid() const {
  if (width < 2 || depth < 2) return false;
  // Written as a negated comparison so that NaN is refused too.
  if (!(cell_size > 0.0f) || !std::isfinite(cell_size)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return false;
  if (heights.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(depth)) {
    return false;
  }
  return std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

float Heightfield::min_height() const {
  assert(!heights.empty());
  return *std::min_element(heights.begin(), heights.end());
}

float Heightfield::max_height() const {
  assert(!heights.empty());
  return *std::max_element(heights.begin(), heights.end());
}

float Heightfield::height_at(float x, float z) const {
  assert(valid());
  // Grid coordinates, clamped so that points off the grid read its border.
  const float gx = std::clamp((x - origin.x) / cell_size, 0.0f, static_cast<float>(width - 1));
  const float gz = std::clamp((z - origin.z) / cell_size, 0.0f, static_cast<float>(depth - 1));
  // On the far border gx is width - 1, which starts no cell; with width 5, gx = 4 gives ix = 3 and
  // fx = 1.
  const int ix = std::min(static_cast<int>(gx), width - 2);
  const int iz = std::min(static_cast<int>(gz), depth - 2);
  const float fx = gx - static_cast<float>(ix);
  const float fz = gz - static_cast<float>(iz);
  const float h00 = sample(ix, iz);
  const float h10 = sample(ix + 1, iz);
  const float h01 = sample(ix, iz + 1);
  const float h11 = sample(ix + 1, iz + 1);
  float h;
  // Both formulas agree on the diagonal fx + fz = 1, so the surface has no step there.
  if (fx + fz <= 1.0f) {
    h = h00 + fx * (h10 - h00) + fz * (h01 - h00);
  } else {
    h = h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
  }
  return origin.y + h;
}

}  // namespace engine
