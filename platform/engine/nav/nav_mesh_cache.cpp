/*
 * Finds baked meshes by a digest of geometry and settings, baking and storing one only when its
 * key is absent.
 */
#include "platform/engine/nav/nav_mesh_cache.hpp"

namespace engine {

NavBakeResult NavMeshCache::get_or_bake(const NavGeometry& geometry,
                                        const NavBakeSettings& settings) {
  const std::uint64_t key = geometry_key(geometry, settings);
  if (auto it = meshes_.find(key); it != meshes_.end()) return NavBakeResult{it->second, {}};
  // Counted before the bake runs, so failed bakes count and cache hits do not.
  ++bakes_;
  NavBakeResult result = NavMeshBuilder::bake(geometry, settings);
  if (result.mesh) meshes_.emplace(key, result.mesh);
  return result;
}

std::shared_ptr<const NavMesh> NavMeshCache::find(std::uint64_t key) const {
  auto it = meshes_.find(key);
  return it == meshes_.end() ? nullptr : it->second;
}

}  // namespace engine
