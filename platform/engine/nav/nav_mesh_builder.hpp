#pragma once
// Bakes walkable geometry into a tiled navigation mesh.

#include <memory>
#include <string>

#include "platform/engine/nav/nav_geometry.hpp"
#include "platform/engine/nav/nav_mesh.hpp"

namespace engine {

struct NavBakeResult {
  std::shared_ptr<const NavMesh> mesh;  // null when the bake failed
  std::string error;                    // one line saying why, empty on success
};

class NavMeshBuilder {
 public:
  // Voxelises the terrains and triangles tile by tile, cuts the obstacles out (grown by the
  // agent radius like every wall), and joins the tiles into one mesh. Bad geometry or
  // settings give a result without a mesh and a message, also written to the debug log.
  // Geometry with no walkable spot left gives a valid mesh with no polygons.
  static NavBakeResult bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});
};

}  // namespace engine
