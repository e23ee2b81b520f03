/*
 * Checks bake input and condenses it into a key. validate goes through settings, terrains,
 * vertices, indices and obstacles in that order and stops at the first problem; its helpers return
 * a bare message, empty when all is well, and validate puts the common prefix in front.
 * geometry_key feeds the same data through one running Digest, so the order of its add calls is
 * part of the key. It does no checking of its own.
 */
#include "platform/engine/nav/nav_geometry.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {
namespace {

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// NaN fails the comparison and infinity the finite test, so both count as not positive.
bool positive(float v) {
  return v > 0.0f && std::isfinite(v);
}

std::string check_settings(const NavBakeSettings& s) {
  if (!positive(s.cell_size) || !positive(s.cell_height)) {
    return "cell_size and cell_height must be positive";
  }
  if (!positive(s.agent_radius) || !positive(s.agent_height)) {
    return "agent_radius and agent_height must be positive";
  }
  // Phrased as a negated >= because NaN fails every comparison: a plain < 0 test would let it
  // through. The slope and sample distance tests do the same.
  if (!(s.agent_max_climb >= 0.0f) || !std::isfinite(s.agent_max_climb)) {
    return "agent_max_climb must be zero or positive";
  }
  if (!(s.agent_max_slope > 0.0f && s.agent_max_slope < 90.0f)) {
    return "agent_max_slope must lie between 0 and 90 degrees";
  }
  // The voxel pipeline needs at least three cells of head room and an erosion of fewer than
  // 255 cells.
  if (s.agent_height < 3.0f * s.cell_height) return "agent_height must be at least 3 cell heights";
  if (s.agent_radius / s.cell_size >= 254.0f) return "agent_radius is too large for cell_size";
  if (s.tile_cells < 16 || s.tile_cells > 1024) return "tile_cells must lie between 16 and 1024";
  if (s.bake_threads < 1) return "bake_threads must be at least 1";
  if (!(s.detail_sample_distance >= s.cell_size)) {
    return "detail_sample_distance must be at least cell_size";
  }
  // Zero passes this loop. The finite test also catches an infinite detail_sample_distance, which
  // the lower bound above accepts.
  const float rest[] = {s.min_region_area, s.merge_region_area,      s.edge_max_length,
                        s.edge_max_error,  s.detail_sample_distance, s.detail_max_error};
  for (float v : rest) {
    if (!(v >= 0.0f) || !std::isfinite(v)) return "region, edge and detail settings must be >= 0";
  }
  return {};
}

std::string check_terrain(const NavHeightfield& t, std::size_t i) {
  const std::string name = "terrain " + std::to_string(i) + ": ";
  if (t.width < 2 || t.depth < 2) return name + "needs at least 2 x 2 samples";
  if (!positive(t.cell_size)) return name + "cell_size must be positive";
  if (!finite(t.origin)) return name + "origin is not finite";
  // Widened before multiplying: 50000 x 50000 samples is 2.5 billion, past what a 32-bit int
  // holds.
  const std::size_t expected =
      static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.depth);
  if (t.heights.size() != expected) {
    return name + std::to_string(t.heights.size()) + " heights for " + std::to_string(t.width) +
           " x " + std::to_string(t.depth) + " samples";
  }
  for (float h : t.heights) {
    if (!std::isfinite(h)) return name + "a height is not finite";
  }
  return {};
}

std::string check_obstacle(const NavObstacle& o, std::size_t i) {
  const std::string name = "obstacle " + std::to_string(i) + ": ";
  if (!finite(o.position) || !std::isfinite(o.yaw)) return name + "position or yaw is not finite";
  // An enum can hold a byte that names no enumerator, so the shape is checked before the extents
  // are read by shape.
  const bool box = o.shape == NavObstacleShape::box;
  if (!box && o.shape != NavObstacleShape::cylinder) return name + "unknown shape";
  // z is checked for boxes only, as a cylinder ignores it.
  if (!positive(o.half_extents.x) || !positive(o.half_extents.y) ||
      (box && !positive(o.half_extents.z))) {
    return name + "half extents must be positive";
  }
  return {};
}

// FNV-1a over the bytes of plain values.
class Digest {
 public:
  // Hashes the raw bytes, so 0.0 and -0.0 differ, and padding or a pointer inside a struct would
  // count as well. Pass plain scalars and vectors, not whole structs.
  template <class T>
  void add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // The xor comes before the multiply, and the unsigned product wraps modulo 2^64 by design of
    // the hash.
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  template <class T>
  void add_all(std::span<const T> values) {
    // The length goes in first so that list boundaries count: {1, 2} then {3} must not hash like
    // {1} then {2, 3}.
    add(values.size());
    for (const T& v : values) add(v);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::string validate(const NavGeometry& geometry, const NavBakeSettings& settings) {
  if (std::string e = check_settings(settings); !e.empty()) return "nav bake: " + e;
  for (std::size_t i = 0; i < geometry.terrains.size(); ++i) {
    if (std::string e = check_terrain(geometry.terrains[i], i); !e.empty()) return "nav bake: " + e;
  }
  for (const glm::vec3& v : geometry.vertices) {
    if (!finite(v)) return "nav bake: a vertex is not finite";
  }
  // The bake steps through the indices in threes, so a leftover one or two would otherwise be
  // dropped silently.
  if (geometry.indices.size() % 3 != 0) {
    return "nav bake: " + std::to_string(geometry.indices.size()) +
           " triangle indices is not a multiple of 3";
  }
  // NavBakeInput looks vertices up by these indices without a bounds check; this loop is what
  // keeps those reads in range.
  for (std::uint32_t index : geometry.indices) {
    if (index >= geometry.vertices.size()) {
      return "nav bake: triangle index " + std::to_string(index) + " is past the " +
             std::to_string(geometry.vertices.size()) + " vertices";
    }
  }
  for (std::size_t i = 0; i < geometry.obstacles.size(); ++i) {
    if (std::string e = check_obstacle(geometry.obstacles[i], i); !e.empty()) {
      return "nav bake: " + e;
    }
  }
  // Obstacles alone are refused: they only cut floors away and add nothing to the bounds.
  if (geometry.terrains.empty() && geometry.indices.empty()) {
    return "nav bake: no walkable geometry (no terrain and no triangles)";
  }
  return {};
}

std::uint64_t geometry_key(const NavGeometry& geometry, const NavBakeSettings& s) {
  Digest d;
  d.add(geometry.terrains.size());
  for (const NavHeightfield& t : geometry.terrains) {
    d.add(t.width);
    d.add(t.depth);
    d.add(t.cell_size);
    d.add(t.origin);
    d.add_all(t.heights);
  }
  // The spans are spelled out because template deduction does not convert a vector to a span.
  d.add_all(std::span<const glm::vec3>(geometry.vertices));
  d.add_all(std::span<const std::uint32_t>(geometry.indices));
  d.add(geometry.obstacles.size());
  // Field by field, since the one-byte shape is followed by padding whose contents may vary
  // between equal obstacles.
  for (const NavObstacle& o : geometry.obstacles) {
    d.add(o.shape);
    d.add(o.position);
    d.add(o.yaw);
    d.add(o.half_extents);
  }
  // A new setting that shapes the mesh has to be added here, or two different meshes would share a
  // key. Adding or reordering values changes every existing key.
  const float values[] = {
      s.agent_radius,    s.agent_height,   s.agent_max_climb,        s.agent_max_slope,
      s.cell_size,       s.cell_height,    s.min_region_area,        s.merge_region_area,
      s.edge_max_length, s.edge_max_error, s.detail_sample_distance, s.detail_max_error};
  for (float v : values) d.add(v);
  d.add(s.tile_cells);
  return d.value();
}

}  // namespace engine
