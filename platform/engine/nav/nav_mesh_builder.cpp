/*
 * Bakes level geometry into a finished NavMesh. The input is validated and binned, the Detour mesh
 * is sized from the tile count, the tiles are built in parallel, and the calling thread then joins
 * them one by one. Workers share read-only input and an atomic counter, and each writes only the
 * job slots it has claimed, so no lock is needed. Any failure logs a message and returns it
 * without a mesh.
 */
#include "platform/engine/nav/nav_mesh_builder.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log/log.hpp"
#include "platform/engine/nav/nav_bake_input.hpp"
#include "platform/engine/nav/nav_tile_builder.hpp"

namespace engine {
namespace {

// Smallest power of two not below v: 100 gives 128, and 0 or 1 gives 1. v must not exceed 2^31, or
// the shift never reaches it; the tile limit keeps it far below.
unsigned next_pow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds down, which is exact for the powers of two passed in: 128 gives 7.
unsigned ilog2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

NavBakeResult fail(std::string message) {
  log_line(message);
  return NavBakeResult{nullptr, std::move(message)};
}

struct TileJob {
  NavTileData tile;
  std::vector<std::string> errors;
};

// Builds every tile, spread over `threads` threads (this one included). Tiles do not depend
// on each other, so the result is the same for any thread count.
std::vector<TileJob> build_tiles(const NavBakeInput& input, const NavBakeSettings& settings,
                                 int threads) {
  const int count = input.tiles_x() * input.tiles_z();
  // Sized up front and not resized while workers run, so references to slots stay valid.
  std::vector<TileJob> jobs(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  auto work = [&]() {
    // One builder per worker, reused for all its tiles. Its error list carries on from tile to
    // tile, so `seen` marks where the current tile's lines begin: after two earlier lines, copying
    // starts at the third.
    NavTileBuilder builder(input, settings);
    std::size_t seen = 0;
    // fetch_add hands each index to exactly one worker; a worker stops at its first index past the
    // end.
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      TileJob& job = jobs[static_cast<std::size_t>(i)];
      // Tiles are numbered row by row along x: with 5 columns, 7 is tile (2, 1).
      job.tile = builder.build(i % input.tiles_x(), i / input.tiles_x());
      const auto& errors = builder.errors();
      job.errors.assign(errors.begin() + static_cast<std::ptrdiff_t>(seen), errors.end());
      seen = errors.size();
    }
  };
  std::vector<std::thread> helpers;
  // The calling thread works too, so 4 threads need 3 helpers, and 2 tiles need only 1.
  const int extra = std::clamp(std::min(threads, count) - 1, 0, 63);
  helpers.reserve(static_cast<std::size_t>(extra));
  for (int i = 0; i < extra; ++i) helpers.emplace_back(work);
  work();
  // The helpers hold references to locals of this function, so they must finish before it returns.
  for (std::thread& t : helpers) t.join();
  return jobs;
}

}  // namespace

NavBakeResult NavMeshBuilder::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  if (std::string error = validate(geometry, settings); !error.empty()) return fail(error);

  const NavBakeInput input(geometry, settings);
  // Has to come before tiles_x() and tiles_z() are used, which stay 0 when the limit is exceeded.
  if (input.tile_count() > NavBakeInput::kMaxTiles) {
    return fail("nav bake: the level needs " +
                std::to_string(static_cast<long long>(input.tile_count())) +
                " tiles, more than 16384; raise cell_size or tile_cells");
  }
  const unsigned tiles =
      static_cast<unsigned>(input.tiles_x()) * static_cast<unsigned>(input.tiles_z());
  // Tile and polygon numbers share 22 bits: 100 tiles round up to 128, taking 7 bits and leaving
  // 15, or 32768 polygons per tile.
  const unsigned tile_bits = ilog2(next_pow2(tiles));
  if ((input.bounds_max().y - input.bounds_min().y) / settings.cell_height >=
      static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
    return fail("nav bake: the level is too tall for cell_height");
  }

  // The constructor is private to this friend, so make_unique cannot call it. From here on an
  // early return frees the Detour mesh through ~NavMesh.
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_ = dtAllocNavMesh();
  if (mesh->mesh_ == nullptr) return fail("nav bake: out of memory");
  dtNavMeshParams params{};
  const glm::vec3 bmin = input.bounds_min();
  params.orig[0] = bmin.x;
  params.orig[1] = bmin.y;
  params.orig[2] = bmin.z;
  params.tileWidth = input.tile_size();
  params.tileHeight = input.tile_size();
  params.maxTiles = static_cast<int>(1u << tile_bits);
  params.maxPolys = static_cast<int>(1u << (22u - tile_bits));
  if (dtStatusFailed(mesh->mesh_->init(&params))) return fail("nav bake: mesh could not be set up");

  std::vector<TileJob> jobs = build_tiles(input, settings, settings.bake_threads);
  std::string error;
  // Joining in index order on one thread keeps the mesh independent of which worker finished
  // first.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    NavTileData& tile = jobs[i].tile;
    const std::string where = "nav bake: tile (" + std::to_string(i % input.tiles_x()) + ", " +
                              std::to_string(i / input.tiles_x()) + ")";
    for (const std::string& line : jobs[i].errors) log_line(where + ": " + line);
    // A tile without data is skipped if it is ok and an error if not. After the first error the
    // loop goes on, to log the remaining lines and free tile data that nothing else owns.
    if (!error.empty() || tile.data == nullptr) {
      dtFree(tile.data);
      if (!tile.ok && error.empty()) error = where + " failed to build";
      continue;
    }
    // On success the flag hands the data to the mesh, which frees it later; on failure it is still
    // ours to free.
    if (dtStatusFailed(mesh->mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      error = where + " could not join the mesh";
      continue;
    }
    ++mesh->tile_count_;
    mesh->polygon_count_ += tile.polygons;
  }
  // Tiles already joined go down with the mesh, so callers never get a partly built one.
  if (!error.empty()) return fail(error);

  mesh->key_ = geometry_key(geometry, settings);
  mesh->settings_ = settings;
  mesh->bounds_min_ = input.bounds_min();
  mesh->bounds_max_ = input.bounds_max();
  // Taken last, so the time covers validation and key hashing as well as the tiles.
  mesh->bake_ms_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return NavBakeResult{std::shared_ptr<const NavMesh>(std::move(mesh)), {}};
}

}  // namespace engine
