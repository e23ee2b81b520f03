#pragma once
// A baked navigation mesh: read-only once built, shared by every world that walks on it.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/engine/nav/nav_geometry.hpp"

class dtNavMesh;

namespace engine {

// Every polygon of a baked mesh carries this flag; queries walk polygons that have it.
inline constexpr std::uint16_t kNavWalkableFlag = 1;

class NavMesh {
 public:
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  // The underlying mesh, for the navigation world and tools. Never null.
  const dtNavMesh* raw() const { return mesh_; }

  std::uint64_t key() const { return key_; }
  const NavBakeSettings& settings() const { return settings_; }
  glm::vec3 bounds_min() const { return bounds_min_; }
  glm::vec3 bounds_max() const { return bounds_max_; }
  int tile_count() const { return tile_count_; }
  int polygon_count() const { return polygon_count_; }
  // Wall-clock milliseconds the bake took (a record for logs, not a contract).
  double bake_ms() const { return bake_ms_; }

 private:
  friend class NavMeshBuilder;
  NavMesh() = default;

  dtNavMesh* mesh_ = nullptr;
  std::uint64_t key_ = 0;
  NavBakeSettings settings_;
  glm::vec3 bounds_min_{0.0f};
  glm::vec3 bounds_max_{0.0f};
  int tile_count_ = 0;
  int polygon_count_ = 0;
  double bake_ms_ = 0.0;
};

}  // namespace engine
