#pragma once
// Bake input cut into tiles: which triangles and obstacles touch each tile. Internal to the
// navigation bake.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/nav/nav_geometry.hpp"

struct rcHeightfield;
class rcContext;

namespace engine {

class NavBakeInput {
 public:
  // Polygon references share 22 bits between tile and polygon indices; 2^14 tiles leave
  // 256 polygons per tile, the least a tile can need.
  static constexpr double kMaxTiles = 16384.0;

  // `geometry` must be valid (see validate) and outlive this object.
  NavBakeInput(const NavGeometry& geometry, const NavBakeSettings& settings);

  glm::vec3 bounds_min() const { return bmin_; }
  glm::vec3 bounds_max() const { return bmax_; }
  // Tiles the bounds need; above kMaxTiles nothing else is set up and the bake must stop.
  double tile_count() const { return tile_count_; }
  int tiles_x() const { return tiles_x_; }
  int tiles_z() const { return tiles_z_; }
  float tile_size() const { return tile_size_; }

  // Appends the corners (x, y, z per corner, three corners per triangle) of every listed
  // triangle that may overlap tile (tx, tz) or its border, and the area id of each: walkable
  // when it faces up no steeper than the slope limit, else solid but not walkable.
  void gather_triangles(int tx, int tz, std::vector<float>& corners,
                        std::vector<unsigned char>& areas) const;

  // Writes the terrains' surface straight into the voxel columns of `solid`, the same spans
  // the triangle voxeliser would give at a fraction of its cost. `scratch` is reused storage.
  bool rasterize_terrains(rcContext& ctx, rcHeightfield& solid, int merge_threshold,
                          std::vector<float>& scratch) const;

  // Obstacles whose footprint overlaps the XZ box [lo, hi].
  void gather_obstacles(glm::vec3 lo, glm::vec3 hi, std::vector<const NavObstacle*>& out) const;

 private:
  void add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::vector<float>& corners,
                    std::vector<unsigned char>& areas) const;

  const NavGeometry& geometry_;
  float cell_size_ = 0.0f;
  float walkable_cos_ = 0.0f;
  float tile_size_ = 0.0f;
  float margin_ = 0.0f;  // how far a tile reaches past its own square (its voxel border)
  glm::vec3 bmin_{0.0f};
  glm::vec3 bmax_{0.0f};
  double tile_count_ = 0.0;
  int tiles_x_ = 0;
  int tiles_z_ = 0;
  std::vector<std::vector<std::uint32_t>> tile_triangles_;  // list triangles by tile
};

}  // namespace engine
