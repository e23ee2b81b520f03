#pragma once
// Baked meshes by geometry key, so loading the same level again skips the bake.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/nav/nav_mesh_builder.hpp"

namespace engine {

class NavMeshCache {
 public:
  // The mesh for this geometry and settings: the cached one when the key matches, else a
  // fresh bake, kept for next time. Failed bakes are not kept, so fixed input bakes again.
  // Keys are 64-bit digests; two different inputs sharing one is not guarded against.
  NavBakeResult get_or_bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});

  // The cached mesh for a key, or null.
  std::shared_ptr<const NavMesh> find(std::uint64_t key) const;

  std::size_t size() const { return meshes_.size(); }
  // Drops the cache's references; meshes still used by a world stay alive until it lets go.
  void clear() { meshes_.clear(); }
  // Bakes run through this cache so far.
  int bake_count() const { return bakes_; }

 private:
  std::unordered_map<std::uint64_t, std::shared_ptr<const NavMesh>> meshes_;
  int bakes_ = 0;
};

}  // namespace engine
