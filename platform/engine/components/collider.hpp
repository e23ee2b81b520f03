#pragma once
// A collider on a scene object: one shape of the physics layer, placed at the object's pose
// plus a centre offset, on the object's layer. It enters the PhysicsSystem when it becomes
// active-and-enabled and leaves it when it stops being so or is destroyed.
//
// Shape, centre, trigger flag, static flag and material are read when the collider enters
// the world; refresh() applies later changes. The pose and the layer are followed for as
// long as it is in the world: a static collider keeps the pose it entered with and takes up
// a new layer at the next physics phase.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/core/component.hpp"
#include "platform/engine/physics/collider_desc.hpp"
#include "platform/engine/physics/collider_id.hpp"

namespace engine {

class PhysicsSystem;

// How the navigation bake reads a collider (see NavigationSystem).
enum class NavRole : std::uint8_t {
  automatic,  // heightfields are walkable ground; everything else is left out
  ignore,     // never baked
  walkable,   // heightfields, meshes and boxes: their surfaces, walked where flat enough
  carve,      // boxes, spheres, capsules and cylinders: solids cut out of the ground
};

class Collider final : public Component {
 public:
  // Box, sphere, capsule, cylinder, triangle mesh or heightfield. The object's scale grows
  // the primitives and the centre when the collider enters the world; meshes and
  // heightfields are taken as they are.
  ColliderShape shape = BoxShape{};
  glm::vec3 center{0.0f};  // metres, in the object's axes
  // A trigger reports what enters and leaves it to the behaviours of both objects and is
  // passed over by queries unless the system's queries_hit_triggers is set.
  bool is_trigger = false;
  // Scenery that never moves once placed: its pose is read when it enters the world and
  // never looked at again, which keeps the per-query pose check to the things that move.
  // Meshes and heightfields are always static.
  bool is_static = false;
  std::string material;  // physics material name; empty for none
  NavRole nav_role = NavRole::automatic;

  Collider() = default;
  // A copy shares the settings, not the place in the world: it enters on its own enable.
  Collider(const Collider& other);
  Collider& operator=(const Collider&) = delete;
  ~Collider() override = default;

  // Whether it is in the physics world now (active, enabled, and a shape the world took).
  bool in_world() const { return !id_.is_null(); }
  // Null while out of the world. A new id each time it enters.
  ColliderId collider_id() const { return id_; }
  // Leaves the world and enters it again with the current settings (and tries again after a
  // shape the world refused). What it held as a trigger, and the triggers it was in, see it
  // leave and enter again at the next physics phase. Does nothing while inactive.
  void refresh();
  // Whether the navigation bake reads it, by its role and shape.
  bool shapes_navigation() const;

  std::unique_ptr<Component> clone() const override;
  const char* kind_name() const override { return "Collider"; }

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class PhysicsSystem;
  // Tells the navigation system its ground changed, when this collider is part of it.
  void navigation_changed() const;

  ColliderId id_;
  std::uint32_t entry_ = 0;    // index in the system's list while in the world
  bool moving_entry_ = false;  // in the list of colliders that follow their objects
  // The trigger flag it last entered the world with, which its reports follow until it
  // enters again.
  bool trigger_in_world_ = false;
};

}  // namespace engine
