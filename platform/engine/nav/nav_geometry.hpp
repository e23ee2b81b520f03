#pragma once
// What a navigation bake reads: walkable surfaces (terrain heightfields and plain triangle
// lists, in world space) and obstacles that are cut out of them, plus the agent and voxel
// settings. All lengths are metres, angles degrees.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A terrain grid in world space. Sample (x, z) lies at origin + (x * cell_size,
// heights[z * width + x], z * cell_size). Each cell splits into two triangles along the
// diagonal from sample (x + 1, z) to sample (x, z + 1), as the terrain's collider and mesh do.
// The heights are not copied: they must stay alive for the duration of the bake call.
struct NavHeightfield {
  int width = 0;           // samples along X, at least 2
  int depth = 0;           // samples along Z, at least 2
  float cell_size = 1.0f;  // metres between samples, > 0
  glm::vec3 origin{0.0f};
  std::span<const float> heights;  // width * depth values, metres above origin.y
};

enum class NavObstacleShape : std::uint8_t { box, cylinder };

// A solid that agents must walk around. Floors inside its footprint (and within agent_radius
// of it, plus up to a cell of voxel rounding) are removed where an agent standing on them
// would reach into it: from one agent_height below its bottom up to its top. Outline
// simplification can give back up to edge_max_error, so agents keep at least
// agent_radius - edge_max_error (0 with the defaults) clear of it.
struct NavObstacle {
  NavObstacleShape shape = NavObstacleShape::box;
  glm::vec3 position{0.0f};  // centre of the solid
  float yaw = 0.0f;          // degrees about +Y; +Z turns toward +X. Boxes only.
  // Box: half sizes along its local axes. Cylinder: x is the radius, y the half height,
  // z is ignored.
  glm::vec3 half_extents{0.5f};
};

// Triangles of `vertices` by index, three per triangle. A triangle faces up (and may be
// walked on) when its corners run clockwise seen from above: the engine's front-face order.
struct NavGeometry {
  std::vector<NavHeightfield> terrains;
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<NavObstacle> obstacles;
};

struct NavBakeSettings {
  float agent_radius = 0.5f;
  float agent_height = 1.8f;
  float agent_max_climb = 0.4f;  // step height an agent walks up or down
  float agent_max_slope = 45.0f;
  // Voxel size. 0.5 m across keeps a 256 m level well within the bake budget and erodes an
  // agent of radius 0.5 by exactly one cell. Heights round up to whole cells at several
  // steps, so 0.1 m up keeps the mesh within about 0.1 m of a hillside on average (0.2 m
  // doubles that) at under a tenth more bake time.
  float cell_size = 0.5f;
  float cell_height = 0.1f;
  // Tile side in cells; polygons never span tiles. Polygon building grows faster than the
  // tile area (every hole joins its region's outline), so 24 m tiles beat larger ones.
  int tile_cells = 48;
  float min_region_area = 4.0f;    // m^2: smaller islands are dropped
  float merge_region_area = 8.0f;  // m^2: smaller regions merge into neighbours
  float edge_max_length = 12.0f;   // m: longer border edges are split
  // m: how far a simplified border may stray from the voxels. Below about 0.7 cells every
  // voxel stair step of a slanted or round outline becomes a vertex, which costs several
  // times the bake time for little gain.
  float edge_max_error = 0.5f;
  // Height detail: surface samples every this many metres (0 turns sampling off) and the
  // largest height error they may leave, so agents follow hills instead of polygon planes.
  float detail_sample_distance = 3.0f;  // at least cell_size
  float detail_max_error = 0.1f;
  // Threads that build tiles (the calling one included). The mesh is the same for any count,
  // so this is not part of the geometry key.
  int bake_threads = 4;
};

// A clear one-line message for the first problem found, or empty when the bake can run.
std::string validate(const NavGeometry& geometry, const NavBakeSettings& settings);

// A 64-bit digest of everything that shapes the baked mesh: same geometry and settings give
// the same key on every run.
std::uint64_t geometry_key(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace engine
