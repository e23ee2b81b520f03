/*
 * Sorts entry indices into square cells of the x-z plane, so that a radius query copies out nearby
 * cells instead of testing the whole list. build measures the bounds of the usable entries,
 * settles a cell size and counting-sorts the indices into items_, with cell_start_ marking where a
 * cell's run begins. gather turns a centre and radius into a rectangle of cells and appends their
 * runs; the caller must still measure distances. Height plays no part in either.
 */
#include "platform/kit/npc/npc_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {
namespace {
// A grid of at most this many cells a side; a wider spread gets bigger cells.
constexpr std::int32_t kMaxCellsPerSide = 512;
}  // namespace

void NpcGrid::clear() {
  count_ = 0;
  nx_ = nz_ = 0;
  cell_start_.clear();
  items_.clear();
}

void NpcGrid::build(const std::vector<glm::vec3>& positions, const std::vector<bool>& valid,
                    float cell_size) {
  clear();
  float lo_x = std::numeric_limits<float>::max(), lo_z = lo_x;
  float hi_x = std::numeric_limits<float>::lowest(), hi_z = hi_x;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!valid[i]) continue;
    const glm::vec3 p = positions[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
    lo_x = std::min(lo_x, p.x);
    hi_x = std::max(hi_x, p.x);
    lo_z = std::min(lo_z, p.z);
    hi_z = std::max(hi_z, p.z);
    ++count_;
  }
  if (count_ == 0) return;
  cell_ = std::max(cell_size, 0.5f);
  const float span = std::max(hi_x - lo_x, hi_z - lo_z);
  // The divisor is one less than the limit because the cell counts below add 1: a span of 8176 m
  // gives 16 m cells, and 8176 / 16 + 1 is 512.
  cell_ = std::max(cell_, span / static_cast<float>(kMaxCellsPerSide - 1));
  min_x_ = lo_x;
  min_z_ = lo_z;
  // No more cells than a few per entry: a sparse spread gets bigger cells, so
  // that neither the build nor a wide search walks a mostly empty grid.
  const double max_cells = std::max<double>(64.0, 4.0 * static_cast<double>(count_));
  // Doubles the cell until the grid fits. Ten entries spread over 200 x 200 m allow 64 cells: 16 m
  // cells give 13 x 13 = 169, too many, and 32 m cells give 7 x 7 = 49.
  for (;;) {
    nx_ = static_cast<std::int32_t>((hi_x - lo_x) / cell_) + 1;
    nz_ = static_cast<std::int32_t>((hi_z - lo_z) / cell_) + 1;
    if (static_cast<double>(nx_) * static_cast<double>(nz_) <= max_cells) break;
    cell_ *= 2.f;
  }
  const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_);
  // Counts go one slot late so that the running sum turns them into start offsets: cells holding
  // 2, 0 and 3 entries end as 0, 2, 2, 5.
  cell_start_.assign(cells + 1, 0);
  auto cell_of = [&](glm::vec3 p) {
    const auto cx = std::clamp(static_cast<std::int32_t>((p.x - min_x_) / cell_), 0, nx_ - 1);
    const auto cz = std::clamp(static_cast<std::int32_t>((p.z - min_z_) / cell_), 0, nz_ - 1);
    return static_cast<std::size_t>(cz) * static_cast<std::size_t>(nx_) +
           static_cast<std::size_t>(cx);
  };
  auto usable = [&](std::size_t i) {
    return valid[i] && std::isfinite(positions[i].x) && std::isfinite(positions[i].z);
  };
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (usable(i)) ++cell_start_[cell_of(positions[i]) + 1];
  for (std::size_t c = 0; c < cells; ++c) cell_start_[c + 1] += cell_start_[c];
  items_.assign(count_, 0);
  // A copy of the starts serves as write cursors, which leaves cell_start_ intact for gather.
  scratch_.assign(cell_start_.begin(), cell_start_.end() - 1);
  // Entries go in by ascending index, so each cell's run is ascending.
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (usable(i)) items_[scratch_[cell_of(positions[i])]++] = static_cast<std::uint32_t>(i);
}

void NpcGrid::gather(glm::vec3 centre, float radius, std::vector<std::uint32_t>& out) const {
  if (count_ == 0 || !(radius > 0.f)) return;
  // The cap, together with the rejections below, keeps the quotients in lo and hi within what an
  // int32 cast can hold.
  const float r = std::min(radius, 1e7f);
  const auto lo = [&](float v, float min, std::int32_t n) {
    return std::clamp(static_cast<std::int32_t>(std::floor((v - r - min) / cell_)), 0, n - 1);
  };
  const auto hi = [&](float v, float min, std::int32_t n) {
    return std::clamp(static_cast<std::int32_t>(std::floor((v + r - min) / cell_)), 0, n - 1);
  };
  if (!std::isfinite(centre.x) || !std::isfinite(centre.z)) return;
  // A circle wholly off the grid must leave here, since the clamps would otherwise turn it into
  // edge cells.
  if (centre.x + r < min_x_ || centre.z + r < min_z_) return;
  if (centre.x - r > min_x_ + static_cast<float>(nx_) * cell_) return;
  if (centre.z - r > min_z_ + static_cast<float>(nz_) * cell_) return;
  const std::int32_t x0 = lo(centre.x, min_x_, nx_), x1 = hi(centre.x, min_x_, nx_);
  const std::int32_t z0 = lo(centre.z, min_z_, nz_), z1 = hi(centre.z, min_z_, nz_);
  for (std::int32_t z = z0; z <= z1; ++z)
    for (std::int32_t x = x0; x <= x1; ++x) {
      const std::size_t c =
          static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(x);
      out.insert(out.end(), items_.begin() + cell_start_[c], items_.begin() + cell_start_[c + 1]);
    }
}

}  // namespace kit
