/*
 * Works out the bounds of the level, cuts them into square tiles and files each list triangle
 * under the tiles it may touch. The constructor does all the measuring and binning; the gather
 * methods then only read, so threads building different tiles can share one object. Terrains and
 * indexed vertices shape the bounds, while only list triangles are binned and obstacles are tested
 * afresh on each gather. Above kMaxTiles the constructor returns before the bins exist, so
 * tile_count() has to be checked before any triangles are gathered.
 */
#include "platform/engine/nav/nav_bake_input.hpp"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// Positions off either end land in the edge tile: with hi = 3, -0.3 floors to -1 and becomes 0,
// and 4.0, a point exactly on the far bound, becomes 3.
int clamp_index(float v, int hi) {
  return std::clamp(static_cast<int>(std::floor(v)), 0, hi);
}

}  // namespace

NavBakeInput::NavBakeInput(const NavGeometry& geometry, const NavBakeSettings& settings)
    : geometry_(geometry) {
  cell_size_ = settings.cell_size;
  walkable_cos_ = std::cos(glm::radians(settings.agent_max_slope));
  tile_size_ = static_cast<float>(settings.tile_cells) * settings.cell_size;
  // With the defaults, 0.5 m radius over 0.5 m cells gives 1 + 3 = 4 cells, a 2 m margin.
  const int border_cells =
      static_cast<int>(std::ceil(settings.agent_radius / settings.cell_size)) + 3;
  margin_ = static_cast<float>(border_cells) * settings.cell_size;

  // The first point sets both bounds; growing from the zero defaults would drag the origin into
  // every level.
  bool any = false;
  auto grow = [&](glm::vec3 p) {
    bmin_ = any ? glm::min(bmin_, p) : p;
    bmax_ = any ? glm::max(bmax_, p) : p;
    any = true;
  };
  for (const NavHeightfield& t : geometry.terrains) {
    // Dereferencing both iterators relies on validate having refused a terrain without samples.
    const auto [lo, hi] = std::minmax_element(t.heights.begin(), t.heights.end());
    grow(t.origin + glm::vec3(0.0f, *lo, 0.0f));
    grow(t.origin + glm::vec3(static_cast<float>(t.width - 1) * t.cell_size, *hi,
                              static_cast<float>(t.depth - 1) * t.cell_size));
  }
  // Walks the indices, not the vertices, so a vertex no triangle uses does not stretch the bounds.
  for (std::uint32_t i : geometry.indices) grow(geometry.vertices[i]);
  // Head room above the highest floor, so the top spans keep their clearance.
  bmax_.y += settings.agent_height;

  // Counted in double so that a huge level can be compared with kMaxTiles before anything is cast
  // to int. A 100 m side over 24 m tiles gives 4.17, so 5 tiles; a side of zero length still gets
  // one.
  const double tiles_x = std::ceil(static_cast<double>(bmax_.x - bmin_.x) / tile_size_);
  const double tiles_z = std::ceil(static_cast<double>(bmax_.z - bmin_.z) / tile_size_);
  tile_count_ = std::max(1.0, tiles_x) * std::max(1.0, tiles_z);
  if (tile_count_ > kMaxTiles) return;  // refused by the caller; nothing to bin
  tiles_x_ = std::max(1, static_cast<int>(tiles_x));
  tiles_z_ = std::max(1, static_cast<int>(tiles_z));

  tile_triangles_.resize(static_cast<std::size_t>(tiles_x_) * tiles_z_);
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    const glm::vec3 a = geometry.vertices[geometry.indices[t]];
    const glm::vec3 b = geometry.vertices[geometry.indices[t + 1]];
    const glm::vec3 c = geometry.vertices[geometry.indices[t + 2]];
    // Relative to bmin_ and widened by the margin: a triangle from x = 20 to 23 with 24 m tiles
    // and a 2 m margin becomes 18 to 25 and goes to tiles 0 and 1, since the border of tile 1
    // reaches back to 22.
    const glm::vec3 lo = glm::min(a, glm::min(b, c)) - bmin_ - margin_;
    const glm::vec3 hi = glm::max(a, glm::max(b, c)) - bmin_ + margin_;
    const int x0 = clamp_index(lo.x / tile_size_, tiles_x_ - 1);
    const int x1 = clamp_index(hi.x / tile_size_, tiles_x_ - 1);
    const int z0 = clamp_index(lo.z / tile_size_, tiles_z_ - 1);
    const int z1 = clamp_index(hi.z / tile_size_, tiles_z_ - 1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        // Stores the position of the triangle's first index, not its ordinal, so gather_triangles
        // can read t, t + 1 and t + 2 directly.
        tile_triangles_[static_cast<std::size_t>(z) * tiles_x_ + x].push_back(
            static_cast<std::uint32_t>(t));
      }
    }
  }
}

void NavBakeInput::add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::vector<float>& corners,
                                std::vector<unsigned char>& areas) const {
  // Same normal as the voxeliser's: (b - a) x (c - a) points up for clockwise-from-above
  // corners in the engine's left-handed frame.
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // The length test comes first, so a triangle of no area never divides by zero and counts as not
  // walkable. Steeper means a smaller cosine; undersides have a negative n.y and fail too.
  const bool walkable = len > 0.0f && n.y / len > walkable_cos_;
  for (const glm::vec3& p : {a, b, c}) {
    corners.push_back(p.x);
    corners.push_back(p.y);
    corners.push_back(p.z);
  }
  areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
}

void NavBakeInput::gather_triangles(int tx, int tz, std::vector<float>& corners,
                                    std::vector<unsigned char>& areas) const {
  // Appends without clearing: nine floats and one area per triangle, which keeps the two arrays in
  // step.
  const auto& list = tile_triangles_[static_cast<std::size_t>(tz) * tiles_x_ + tx];
  for (std::uint32_t t : list) {
    add_triangle(geometry_.vertices[geometry_.indices[t]],
                 geometry_.vertices[geometry_.indices[t + 1]],
                 geometry_.vertices[geometry_.indices[t + 2]], corners, areas);
  }
}

void NavBakeInput::gather_obstacles(glm::vec3 lo, glm::vec3 hi,
                                    std::vector<const NavObstacle*>& out) const {
  // A box reaches as far as its half diagonal, which holds for any yaw: half sizes 3 and 4 reach 5
  // m. Height is not tested.
  for (const NavObstacle& o : geometry_.obstacles) {
    // Generous: carving grows the footprint by under a cell.
    const float reach =
        (o.shape == NavObstacleShape::box ? std::hypot(o.half_extents.x, o.half_extents.z)
                                          : o.half_extents.x) +
        cell_size_;
    if (o.position.x + reach < lo.x || o.position.x - reach > hi.x || o.position.z + reach < lo.z ||
        o.position.z - reach > hi.z) {
      continue;
    }
    // Points into the geometry's own obstacle list, so it stays valid only while that list is
    // alive and unchanged.
    out.push_back(&o);
  }
}

}  // namespace engine
