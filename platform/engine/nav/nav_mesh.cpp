/*
 * Frees the Detour mesh together with the tiles it owns.
 */
#include "platform/engine/nav/nav_mesh.hpp"

#include <DetourNavMesh.h>

namespace engine {

NavMesh::~NavMesh() {
  dtFreeNavMesh(mesh_);
}

}  // namespace engine
