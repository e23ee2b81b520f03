/*
 * Turns one tile of a level into Detour tile data by running the Recast stages in a fixed order,
 * from voxels through regions and contours to polygons. Each tile is voxelised with a border
 * around it, so erosion and regions at its edge take the neighbouring geometry into account. The
 * config, scratch vectors and collected errors persist between tiles and are shared by successive
 * builds. Intermediate Recast objects are freed on every return path, and only the finished data
 * leaves.
 */
#include "platform/engine/nav/nav_tile_builder.hpp"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/engine/nav/nav_mesh.hpp"

namespace engine {
namespace {

// Keeps the voxeliser's error lines; its timers stay off.
class BakeContext : public rcContext {
 public:
  // The base constructor switches on both logging and timing, so the timers are turned off again
  // here.
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::vector<std::string> errors;

 protected:
  // Recast calls this during a stage. Messages pile up across tiles, so an error from an earlier
  // tile is still listed after a later one succeeds.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) errors.emplace_back(msg, static_cast<std::size_t>(len));
  }
};

// Frees a Recast object at scope exit with the function matching its allocator. Copying is deleted
// because two owners would free the same object twice. A failed allocation leaves a null pointer,
// which callers must test before dereferencing; freeing it does nothing.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p = nullptr;
  explicit Owned(T* q) : p(q) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Free(p); }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  explicit operator bool() const { return p != nullptr; }
};

using Heightfield = Owned<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = Owned<rcContourSet, rcFreeContourSet>;
using PolyMesh = Owned<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = Owned<rcPolyMeshDetail, rcFreePolyMeshDetail>;

rcConfig base_config(const NavBakeSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.agent_max_slope;
  // Rounding goes against the agent: height and radius up, climb down. With cells 0.25 high and
  // 0.3 wide, a height of 1.8 gives 8 cells, a climb of 0.4 gives 1 and a radius of 0.5 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / s.cell_height));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
  cfg.maxEdgeLen = static_cast<int>(s.edge_max_length / s.cell_size);
  cfg.maxSimplificationError = s.edge_max_error / s.cell_size;
  const float cell_area = s.cell_size * s.cell_size;
  // Recast counts region areas in columns, hence the division by a column's area: 2 square metres
  // at a cell size of 0.25 is 32 columns.
  cfg.minRegionArea = static_cast<int>(s.min_region_area / cell_area);
  cfg.mergeRegionArea = static_cast<int>(s.merge_region_area / cell_area);
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tile_cells;
  // Erosion reaches walkableRadius cells inward, so the border must be at least that wide, with 3
  // cells to spare. A radius of 2 cells and a 64-cell tile give a border of 5 and a grid 74 cells
  // wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.detail_sample_distance;
  cfg.detailSampleMaxError = s.detail_max_error;
  return cfg;
}

// Removes the walkable surface inside an obstacle's footprint before erosion, so the agent
// radius is taken off around it as around any wall. A floor counts when an agent standing on
// it would reach into the solid: from one agent height below its bottom up to its top.
// Columns are tested at their centres, so the footprint first grows by half a column's
// diagonal: every column it touches goes. Outline simplification may then give back up to
// edge_max_error, leaving agents at least agent_radius - edge_max_error clear of the solid.
void carve(rcContext& ctx, const NavObstacle& o, float agent_height, float cell_size,
           rcCompactHeightfield& chf) {
  // Half the diagonal of a unit square is about 0.70711; the factor is rounded up so that no
  // touched column slips through.
  const float grow = cell_size * 0.7072f;
  const float bottom = o.position.y - o.half_extents.y - agent_height;
  const float top = o.position.y + o.half_extents.y;
  if (o.shape == NavObstacleShape::cylinder) {
    const float base[3] = {o.position.x, bottom, o.position.z};
    // The cylinder call takes a height above its base rather than a top coordinate. Only the X
    // half extent serves as radius; yaw and the Z half extent play no part.
    rcMarkCylinderArea(&ctx, base, o.half_extents.x + grow, top - bottom, RC_NULL_AREA, chf);
    return;
  }
  const float yaw = glm::radians(o.yaw);
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Local X runs along (cos, 0, -sin) and local Z along (sin, 0, cos): +Z turns toward +X.
  const float hx = o.half_extents.x + grow, hz = o.half_extents.z + grow;
  // The corners run round the rectangle in order, as the convex polygon test needs; swapping two
  // would make the outline cross itself.
  const float local[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
  float verts[12];
  for (int i = 0; i < 4; ++i) {
    verts[i * 3 + 0] = o.position.x + local[i][0] * c + local[i][1] * s;
    verts[i * 3 + 1] = bottom;
    verts[i * 3 + 2] = o.position.z - local[i][0] * s + local[i][1] * c;
  }
  rcMarkConvexPolyArea(&ctx, verts, 4, bottom, top, RC_NULL_AREA, chf);
}

}  // namespace

// Working state reused from tile to tile. The input and settings are held by reference and must
// outlive the builder. The constructor fills the members by position, so moving or inserting one
// here needs the same change there.
struct NavTileBuilder::State {
  const NavBakeInput& input;
  const NavBakeSettings& settings;
  rcConfig cfg;
  BakeContext ctx;
  std::vector<float> corners;
  std::vector<unsigned char> areas;
  std::vector<float> columns;
  std::vector<const NavObstacle*> obstacles;

  bool build(int tx, int tz, NavTileData& out);
};

NavTileBuilder::NavTileBuilder(const NavBakeInput& input, const NavBakeSettings& settings)
    : state_(new State{input, settings, base_config(settings), {}, {}, {}, {}, {}}) {}

NavTileBuilder::~NavTileBuilder() {
  delete state_;
}

const std::vector<std::string>& NavTileBuilder::errors() const {
  return state_->ctx.errors;
}

NavTileData NavTileBuilder::build(int tx, int tz) {
  NavTileData out;
  out.ok = state_->build(tx, tz, out);
  return out;
}

// Returns false only when a stage fails. A tile with nothing to walk on returns true and leaves
// the data pointer null.
bool NavTileBuilder::State::build(int tx, int tz, NavTileData& out) {
  const float ts = input.tile_size();
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  const glm::vec3 origin = input.bounds_min();
  // With 16 m tiles, 0.25 m cells and a 5-cell border, tile 2 from origin 0 spans 30.75 to 49.25:
  // 18.5 m, or the 74 cells of cfg.width.
  cfg.bmin[0] = origin.x + static_cast<float>(tx) * ts - border;
  cfg.bmin[1] = origin.y;
  cfg.bmin[2] = origin.z + static_cast<float>(tz) * ts - border;
  cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * ts + border;
  cfg.bmax[1] = input.bounds_max().y;
  cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * ts + border;

  corners.clear();
  areas.clear();
  input.gather_triangles(tx, tz, corners, areas);

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return false;
  }
  if (!input.rasterize_terrains(ctx, *solid, cfg.walkableClimb, columns)) return false;
  if (!areas.empty() &&
      !rcRasterizeTriangles(&ctx, corners.data(), areas.data(), static_cast<int>(areas.size()),
                            *solid, cfg.walkableClimb)) {
    return false;
  }
  // The order matters. The first filter can make low steps walkable again, while the next two take
  // walkability away at ledges and under low ceilings, so they must have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return false;
  }
  // No walkable span survived the filters, so the tile is empty, which counts as success.
  if (chf->spanCount == 0) return true;
  obstacles.clear();
  input.gather_obstacles(glm::vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]),
                         glm::vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]), obstacles);
  for (const NavObstacle* o : obstacles) carve(ctx, *o, settings.agent_height, cfg.cs, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // Layer partitioning: nearly as fast as monotone and gives far fewer sliver polygons;
  // watershed costs a distance field on top and was slower for levels of this kind.
  if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return false;

  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
    return false;
  }
  // Carving, erosion or the minimum region size can still remove everything that was left.
  if (contours->nconts == 0) return true;
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return false;
  if (pmesh->npolys == 0) return true;
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return false;
  }
  // Recast leaves polygon flags at zero, and a query filter with include flags skips such
  // polygons, so without this step the mesh would load but nothing could walk on it.
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kNavWalkableFlag;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour wants these in metres, unlike the cell counts in cfg.
  params.walkableHeight = settings.agent_height;
  params.walkableRadius = settings.agent_radius;
  params.walkableClimb = settings.agent_max_climb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // These bounds come from the polygon mesh, where Recast has already trimmed the border; those in
  // cfg still include it and would not line up with the tile.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    // Detour does not write to the Recast context, so the message is added by hand.
    ctx.errors.push_back("tile mesh data could not be created");
    return false;
  }
  out.polygons = pmesh->npolys;
  return true;
}

}  // namespace engine
