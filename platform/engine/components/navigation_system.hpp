#pragma once
// The scene's navigation: bakes its walkable ground into a mesh (through a cache, so loading
// the same level again does not bake again), runs a NavWorld on it and keeps the world's
// NavAgent components in its crowd. Agents advance by the scaled step in the navigation
// phase (phase 7); time scale 0 holds them.
//
// The ground is either what the scene's colliders say (every active collider whose
// nav_role makes it part of the bake: heightfields and marked surfaces walkable, marked
// solids carved out) or an explicit NavGeometry a scene hands over, which stands until the
// scene unloads. Bakes are lazy: the first time an agent or a caller needs the world after
// the ground changed (a marked collider came or went, new geometry was set), not while the
// scene is being built. A scene without agents never bakes. A rebuilt world takes every
// agent in again at its object's position and sends it on to the destination it had.
//
// A marked solid that moves after the bake is not cut out anew where it went.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/world_system.hpp"
#include "platform/engine/nav/nav_geometry.hpp"
#include "platform/engine/nav/nav_mesh.hpp"
#include "platform/engine/nav/nav_mesh_cache.hpp"
#include "platform/engine/nav/nav_world.hpp"
#include "platform/engine/nav/nav_world_settings.hpp"

namespace engine {

class NavAgent;
class World;

class NavigationSystem final : public WorldSystem {
 public:
  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  void navigation_phase() override;
  // Drops the scene's world and any explicit geometry; the next scene bakes its own.
  void scene_unloaded() override;

  // Ground for the bake instead of the scene's colliders, until the scene unloads.
  void set_geometry(NavGeometry geometry);
  void set_bake_settings(const NavBakeSettings& settings);
  void set_world_settings(const NavWorldSettings& settings);
  // The ground changed: the next need of the world bakes (or finds in the cache) again.
  void mark_dirty();

  // The world on the current ground, baking first when the ground changed. With nothing to
  // bake or a failed bake, a world without a mesh: every agent is off it.
  NavWorld& ensure_world();
  // The world as it stands, without baking; nullptr before the first need.
  NavWorld* current_world() { return world_.get(); }
  std::shared_ptr<const NavMesh> mesh() const;
  // Why the last bake gave no mesh; empty after a good one.
  const std::string& last_error() const { return error_; }

  // Meshes by geometry key. The default cache is shared by every world of the process, so a
  // new world on a level already seen (a replay, a test) does not bake either.
  static NavMeshCache& shared_cache();
  // Not owned; must outlive this system. Null goes back to the shared cache.
  void set_cache(NavMeshCache* cache);
  NavMeshCache& cache() { return *cache_; }

  std::size_t agent_count() const { return agents_.size(); }

  // The scene's ground as its colliders describe it, in world space. Terrains point into
  // the colliders' heightfields: use it while they stand.
  static NavGeometry gather_scene_geometry(const World& world);

 private:
  friend class NavAgent;
  void add(NavAgent& a);
  void remove(NavAgent& a);
  void place(std::size_t i);
  void rebuild();
  // Whether the pass after the step must visit the agent even if it sits the step out: its
  // object's height over the mesh or its turning changed since that pass last placed it.
  bool before_step(NavAgent& a);
  void after_step(NavAgent& a);
  // The object's heading, degrees (see NavAgent::yaw_rotation_).
  static float object_yaw(NavAgent& a);

  World& owner_;
  NavMeshCache* cache_;
  NavBakeSettings bake_settings_;
  NavWorldSettings world_settings_;
  std::optional<NavGeometry> explicit_;
  std::unique_ptr<NavWorld> world_;
  bool dirty_ = true;
  bool new_settings_ = false;  // the world must be made again even on the same mesh
  std::string error_;
  std::vector<NavAgent*> agents_;
  // Each listed agent's id in the world, place for place with agents_, so that the pass
  // after the step can pass over agents that sat it out without reading them.
  std::vector<AgentId> ids_;
  std::vector<std::uint32_t> stepped_;  // places in agents_ of this frame's stepped agents
  std::vector<std::uint8_t> follow_;    // before_step's answer, place for place
};

}  // namespace engine
