#pragma once
// One tile of a navigation bake: voxels -> regions -> polygons -> tile data. Internal to
// the bake. Each builder is used by one thread at a time; errors are kept, not logged, so
// the caller can report them from its own thread.

#include <string>
#include <vector>

#include "platform/engine/nav/nav_bake_input.hpp"
#include "platform/engine/nav/nav_geometry.hpp"

namespace engine {

struct NavTileData {
  unsigned char* data = nullptr;  // tile data (dtAlloc), null for an empty tile
  int size = 0;
  int polygons = 0;
  bool ok = true;
};

class NavTileBuilder {
 public:
  NavTileBuilder(const NavBakeInput& input, const NavBakeSettings& settings);
  ~NavTileBuilder();
  NavTileBuilder(const NavTileBuilder&) = delete;
  NavTileBuilder& operator=(const NavTileBuilder&) = delete;

  // The caller owns the returned data.
  NavTileData build(int tx, int tz);

  // Errors the voxeliser reported, oldest first.
  const std::vector<std::string>& errors() const;

 private:
  struct State;
  State* state_;
};

}  // namespace engine
