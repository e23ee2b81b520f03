/*
 * Finds where a ray or a moving sphere first meets a height grid. Both casts first clip the path
 * to the grid's bounding box, then visit cells in order along what is left, skip those whose
 * height span the path misses, and run exact tests on the two triangles of the others. The ray
 * steps from cell to cell across grid lines, while the sphere takes the path in pieces and tests
 * the block of cells under each. The given height range must enclose all samples, or real hits are
 * clipped away.
 */
#include "platform/engine/physics/heightfield_cast.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {

struct Cell {
  glm::vec3 a, b, c, e;  // corners (x, z), (x + 1, z), (x, z + 1), (x + 1, z + 1)
  float low, high;
};

Cell cell_at(const Heightfield& f, int x, int z) {
  const float s = f.cell_size;
  const float x0 = static_cast<float>(x) * s, x1 = static_cast<float>(x + 1) * s;
  const float z0 = static_cast<float>(z) * s, z1 = static_cast<float>(z + 1) * s;
  Cell cell{{x0, f.sample(x, z), z0},
            {x1, f.sample(x + 1, z), z0},
            {x0, f.sample(x, z + 1), z1},
            {x1, f.sample(x + 1, z + 1), z1},
            0.0f,
            0.0f};
  cell.low = std::min({cell.a.y, cell.b.y, cell.c.y, cell.e.y});
  cell.high = std::max({cell.a.y, cell.b.y, cell.c.y, cell.e.y});
  return cell;
}

void keep_nearer(std::optional<ShapeHit>& best, const std::optional<ShapeHit>& hit) {
  // On a tie the earlier hit stays.
  if (hit && (!best || hit->t < best->t)) best = hit;
}

// The part [t0, t1] of [0, t_max] inside the box, or false when the ray misses it.
bool clip(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi,
          float t_max, float& t0, float& t1) {
  t0 = 0.0f;
  t1 = t_max;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it only has to start between
    // them; dividing would blow up.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i];
    float b = (hi[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    // Narrows the span to what lies between every pair of faces so far. From x = -2 with d.x = 1,
    // a box of 0..10 and t_max = 5, a = 2 and b = 12 leave 2..5.
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

int cell_index(float coordinate, float cell_size, int cells) {
  const float g = std::floor(coordinate / cell_size);
  // Clamping puts the far edge, and anything beyond the grid, into a border cell: with four 2 m
  // cells, coordinate 8 gives 4 and becomes 3. It is done before the cast so that a huge value
  // cannot overflow the int.
  return static_cast<int>(std::clamp(g, 0.0f, static_cast<float>(cells - 1)));
}

}  // namespace

std::optional<ShapeHit> ray_heightfield(const Heightfield& f, HeightRange range, const glm::vec3& o,
                                        const glm::vec3& d, float t_max) {
  float t0, t1;
  if (!clip(o, d, {0.0f, range.low, 0.0f}, {f.size_x(), range.high, f.size_z()}, t_max, t0, t1)) {
    return std::nullopt;
  }
  const int cells_x = f.width - 1;
  const int cells_z = f.depth - 1;
  const float s = f.cell_size;
  // Cell walk along the ray's shadow on the grid, in order of distance.
  const glm::vec3 entry = o + d * t0;
  int ix = cell_index(entry.x, s, cells_x);
  int iz = cell_index(entry.z, s, cells_z);
  const int step_x = d.x > 0.0f ? 1 : -1;
  const int step_z = d.z > 0.0f ? 1 : -1;
  const bool moves_x = std::abs(d.x) > 1e-12f;
  const bool moves_z = std::abs(d.z) > 1e-12f;
  // Distance along the ray to the next grid line in X: the cell's far side when moving up, its
  // near side when moving down. With s = 2, o.x = 1 and d.x = 0.5 the lines come at t = 2, then
  // every 4. An axis without movement gets infinity, so it is never the one to step.
  float next_x = moves_x ? ((static_cast<float>(ix + (step_x > 0)) * s) - o.x) / d.x : INFINITY;
  float next_z = moves_z ? ((static_cast<float>(iz + (step_z > 0)) * s) - o.z) / d.z : INFINITY;
  const float delta_x = moves_x ? s / std::abs(d.x) : INFINITY;
  const float delta_z = moves_z ? s / std::abs(d.z) : INFINITY;
  // Height slack: the ray's span over a cell and the cell's corners are compared in floats.
  constexpr float kSlack = 1e-4f;

  float t = t0;
  for (;;) {
    const float t_end = std::min({next_x, next_z, t1});
    const float y0 = o.y + d.y * t;
    const float y1 = o.y + d.y * t_end;
    const Cell cell = cell_at(f, ix, iz);
    if (std::max(y0, y1) + kSlack >= cell.low && std::min(y0, y1) - kSlack <= cell.high) {
      // Both triangles share the diagonal b-c, the split height_at uses. A hit here ends the walk,
      // since later cells lie further along the ray.
      std::optional<ShapeHit> best = ray_triangle(o, d, cell.a, cell.c, cell.b, t_max);
      keep_nearer(best, ray_triangle(o, d, cell.b, cell.c, cell.e, t_max));
      if (best) return best;
    }
    if (t_end >= t1) return std::nullopt;
    // When the ray passes through a corner both are equal: X steps first, then Z after a span of
    // zero length.
    if (next_x <= next_z) {
      ix += step_x;
      t = next_x;
      next_x += delta_x;
    } else {
      iz += step_z;
      t = next_z;
      next_z += delta_z;
    }
    if (ix < 0 || ix >= cells_x || iz < 0 || iz >= cells_z) return std::nullopt;
  }
}

std::optional<ShapeHit> sphere_sweep_heightfield(const Heightfield& f, HeightRange range,
                                                 const glm::vec3& o, const glm::vec3& d,
                                                 float radius, float t_max) {
  const glm::vec3 pad(radius);
  float t0, t1;
  // Grown by the radius, because the centre can be outside the grid's box while the sphere already
  // touches the surface.
  if (!clip(o, d, glm::vec3(0.0f, range.low, 0.0f) - pad,
            glm::vec3(f.size_x(), range.high, f.size_z()) + pad, t_max, t0, t1)) {
    return std::nullopt;
  }
  const int cells_x = f.width - 1;
  const int cells_z = f.depth - 1;
  const float s = f.cell_size;
  // The path goes in pieces about a cell long. Every touch during a piece involves a triangle
  // under that piece's box, so once the best touch falls within the pieces tested so far no
  // later piece can beat it.
  const float piece = std::max(s, radius);
  std::optional<ShapeHit> best;
  // The <= lets a span of zero length still be tested once.
  for (float from = t0; from <= t1; from += piece) {
    const float to = std::min(from + piece, t1);
    const glm::vec3 p0 = o + d * from;
    const glm::vec3 p1 = o + d * to;
    const glm::vec3 lo = glm::min(p0, p1) - pad;
    const glm::vec3 hi = glm::max(p0, p1) + pad;
    const int x0 = cell_index(lo.x, s, cells_x), x1 = cell_index(hi.x, s, cells_x);
    const int z0 = cell_index(lo.z, s, cells_z), z1 = cell_index(hi.z, s, cells_z);
    for (int iz = z0; iz <= z1; ++iz) {
      for (int ix = x0; ix <= x1; ++ix) {
        const Cell cell = cell_at(f, ix, iz);
        if (hi.y < cell.low || lo.y > cell.high) continue;
        // A touch found so far shortens the reach of later tests. The second triangle reads best
        // again, as the first may just have set it.
        const float reach = best ? best->t : t_max;
        keep_nearer(best, sphere_sweep_triangle(o, d, radius, cell.a, cell.c, cell.b, reach));
        keep_nearer(best, sphere_sweep_triangle(o, d, radius, cell.b, cell.c, cell.e,
                                                best ? best->t : reach));
      }
    }
    // A touch beyond this piece is kept but not yet final: one at 2.5 found during 0..2 may still
    // lose to one at 2.2 found in the next piece.
    if ((best && best->t <= to) || to >= t1) break;
  }
  return best;
}

}  // namespace engine
