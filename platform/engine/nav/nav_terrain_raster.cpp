// Terrain heightfields go straight into voxel columns, without clipping two triangles per
// terrain cell against every column they touch (most of a bake's time). A column is solid
// from the lowest surface point over its square up to the surface height at its centre,
// rounded to the nearest cell height. The triangle voxeliser would put the floor at the
// highest point, rounded up: on a hillside that lifts the mesh by up to half a metre.

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/nav/nav_bake_input.hpp"

namespace engine {
namespace {

// Reads a terrain on the triangles its collider uses; points are clamped into the grid.
class TerrainSurface {
 public:
  explicit TerrainSurface(const NavHeightfield& t) : t_(t), inv_(1.0f / t.cell_size) {}

  float height(float x, float z) const {
    Cell c = locate(x, z);
    if (c.fx + c.fz <= 1.0f) {
      return t_.origin.y + c.h00 + c.fx * (c.h10 - c.h00) + c.fz * (c.h01 - c.h00);
    }
    return t_.origin.y + c.h11 + (1.0f - c.fx) * (c.h01 - c.h11) + (1.0f - c.fz) * (c.h10 - c.h11);
  }

  // Whether the triangle under (x, z) is no steeper than the walkable limit.
  bool walkable(float x, float z, float walkable_cos) const {
    Cell c = locate(x, z);
    const float s = t_.cell_size;
    // Normal of the lower triangle is (-s dh_x, s^2, -s dh_z) with dh the height steps along
    // its two legs; the upper triangle's legs run from the far corner.
    const float a = c.fx + c.fz <= 1.0f ? c.h10 - c.h00 : c.h11 - c.h01;
    const float b = c.fx + c.fz <= 1.0f ? c.h01 - c.h00 : c.h11 - c.h10;
    return s / std::sqrt(s * s + a * a + b * b) > walkable_cos;
  }

  float clamp_x(float x) const {
    return std::clamp(x, t_.origin.x,
                      t_.origin.x + static_cast<float>(t_.width - 1) * t_.cell_size);
  }
  float clamp_z(float z) const {
    return std::clamp(z, t_.origin.z,
                      t_.origin.z + static_cast<float>(t_.depth - 1) * t_.cell_size);
  }

 private:
  struct Cell {
    float fx, fz, h00, h10, h01, h11;
  };
  Cell locate(float x, float z) const {
    const float gx = std::clamp((x - t_.origin.x) * inv_, 0.0f, static_cast<float>(t_.width - 1));
    const float gz = std::clamp((z - t_.origin.z) * inv_, 0.0f, static_cast<float>(t_.depth - 1));
    const int ix = std::min(static_cast<int>(gx), t_.width - 2);
    const int iz = std::min(static_cast<int>(gz), t_.depth - 2);
    const std::size_t row = static_cast<std::size_t>(iz) * t_.width + ix;
    return Cell{
        gx - static_cast<float>(ix), gz - static_cast<float>(iz), t_.heights[row],
        t_.heights[row + 1],         t_.heights[row + t_.width],  t_.heights[row + t_.width + 1]};
  }

  const NavHeightfield& t_;
  float inv_;
};

}  // namespace

bool NavBakeInput::rasterize_terrains(rcContext& ctx, rcHeightfield& hf, int merge_threshold,
                                      std::vector<float>& scratch) const {
  const float cs = hf.cs;
  const float ich = 1.0f / hf.ch;
  const float top = hf.bmax[1] - hf.bmin[1];
  for (const NavHeightfield& t : geometry_.terrains) {
    const TerrainSurface surface(t);
    const float x_end = t.origin.x + static_cast<float>(t.width - 1) * t.cell_size;
    const float z_end = t.origin.z + static_cast<float>(t.depth - 1) * t.cell_size;
    // Voxel columns whose square overlaps the terrain.
    const int cx0 = std::max(0, static_cast<int>(std::floor((t.origin.x - hf.bmin[0]) / cs)));
    const int cz0 = std::max(0, static_cast<int>(std::floor((t.origin.z - hf.bmin[2]) / cs)));
    const int cx1 =
        std::min(hf.width - 1, static_cast<int>(std::ceil((x_end - hf.bmin[0]) / cs)) - 1);
    const int cz1 =
        std::min(hf.height - 1, static_cast<int>(std::ceil((z_end - hf.bmin[2]) / cs)) - 1);
    if (cx0 > cx1 || cz0 > cz1) continue;
    const int nx = cx1 - cx0 + 1;
    const int nz = cz1 - cz0 + 1;

    // Per column: lowest surface point, first from the column's corners ...
    scratch.assign(static_cast<std::size_t>(nx + 1) * (nz + 1) + static_cast<std::size_t>(nx) * nz,
                   0.0f);
    float* corner = scratch.data();
    float* lo = corner + static_cast<std::size_t>(nx + 1) * (nz + 1);
    for (int j = 0; j <= nz; ++j) {
      const float z = surface.clamp_z(hf.bmin[2] + static_cast<float>(cz0 + j) * cs);
      for (int i = 0; i <= nx; ++i) {
        const float x = surface.clamp_x(hf.bmin[0] + static_cast<float>(cx0 + i) * cs);
        corner[j * (nx + 1) + i] = surface.height(x, z);
      }
    }
    for (int j = 0; j < nz; ++j) {
      for (int i = 0; i < nx; ++i) {
        const float* c0 = corner + j * (nx + 1) + i;
        const float* c1 = c0 + (nx + 1);
        lo[j * nx + i] = std::min(std::min(c0[0], c0[1]), std::min(c1[0], c1[1]));
      }
    }
    // ... then from the terrain samples that fall inside a column, where pits lie.
    const float inv = 1.0f / t.cell_size;
    const float wx0 = hf.bmin[0] + static_cast<float>(cx0) * cs;
    const float wz0 = hf.bmin[2] + static_cast<float>(cz0) * cs;
    const int sx0 = std::max(0, static_cast<int>(std::ceil((wx0 - t.origin.x) * inv)));
    const int sz0 = std::max(0, static_cast<int>(std::ceil((wz0 - t.origin.z) * inv)));
    const int sx1 =
        std::min(t.width - 1, static_cast<int>(std::floor((wx0 + nx * cs - t.origin.x) * inv)));
    const int sz1 =
        std::min(t.depth - 1, static_cast<int>(std::floor((wz0 + nz * cs - t.origin.z) * inv)));
    for (int sz = sz0; sz <= sz1; ++sz) {
      const float pz = t.origin.z + static_cast<float>(sz) * t.cell_size;
      const int j = std::clamp(static_cast<int>((pz - wz0) / cs), 0, nz - 1);
      for (int sx = sx0; sx <= sx1; ++sx) {
        const float px = t.origin.x + static_cast<float>(sx) * t.cell_size;
        const int i = std::clamp(static_cast<int>((px - wx0) / cs), 0, nx - 1);
        const float h = t.origin.y + t.heights[static_cast<std::size_t>(sz) * t.width + sx];
        lo[j * nx + i] = std::min(lo[j * nx + i], h);
      }
    }

    for (int j = 0; j < nz; ++j) {
      const float zc = surface.clamp_z(wz0 + (static_cast<float>(j) + 0.5f) * cs);
      for (int i = 0; i < nx; ++i) {
        const float xc = surface.clamp_x(wx0 + (static_cast<float>(i) + 0.5f) * cs);
        float smin = lo[j * nx + i] - hf.bmin[1];
        float smax = surface.height(xc, zc) - hf.bmin[1];
        if (smax < 0.0f || smin > top) continue;
        smin = std::max(smin, 0.0f);
        smax = std::min(smax, top);
        const int ismin =
            std::clamp(static_cast<int>(std::floor(smin * ich)), 0, RC_SPAN_MAX_HEIGHT);
        const int ismax =
            std::clamp(static_cast<int>(std::lround(smax * ich)), ismin + 1, RC_SPAN_MAX_HEIGHT);
        const unsigned char area =
            surface.walkable(xc, zc, walkable_cos_) ? RC_WALKABLE_AREA : RC_NULL_AREA;
        if (!rcAddSpan(&ctx, hf, cx0 + i, cz0 + j, static_cast<unsigned short>(ismin),
                       static_cast<unsigned short>(ismax), area, merge_threshold)) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace engine
