#pragma once
// A uniform grid over the registry's entries in the ground plane, so that a
// closest-target search visits the cells within its range only. The grid
// keeps each entry's position as it was at the build; the search measures
// distances from the entries' current positions, and the registry rebuilds
// the grid whenever any transform changed since, so results are exact.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace kit {

class NpcGrid {
 public:
  // Builds from positions (index = entry index); `valid[i]` false leaves the
  // entry out. cell_size in metres (at least 0.5).
  void build(const std::vector<glm::vec3>& positions, const std::vector<bool>& valid,
             float cell_size);
  void clear();

  // Appends to `out` the indices of entries whose cell lies within `radius`
  // (metres, in the ground plane) of `centre`, cell by cell (callers that
  // need an order break ties by index themselves).
  // Entries farther than radius may be included; none nearer is left out.
  void gather(glm::vec3 centre, float radius, std::vector<std::uint32_t>& out) const;

  std::size_t size() const { return count_; }

 private:
  float cell_ = 16.f;
  float min_x_ = 0.f, min_z_ = 0.f;
  std::int32_t nx_ = 0, nz_ = 0;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> cell_start_;  // nx*nz+1 offsets into items_
  std::vector<std::uint32_t> items_;       // entry indices, cell by cell
  mutable std::vector<std::uint32_t> scratch_;
};

}  // namespace kit
