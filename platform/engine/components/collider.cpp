/*
 * Ties a collider's life to the physics world and the navigation bake. Enabling enters it in the
 * PhysicsSystem and disabling takes it out, and both mark the navigation mesh stale when its role
 * and shape count toward the bake. refresh() makes the same round trip for settings changed in
 * between.
 */
#include "platform/engine/components/collider.hpp"

#include <variant>

#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

Collider::Collider(const Collider& other)
    : Component(other),
      shape(other.shape),
      center(other.center),
      is_trigger(other.is_trigger),
      is_static(other.is_static),
      material(other.material),
      nav_role(other.nav_role) {}

std::unique_ptr<Component> Collider::clone() const {
  return std::make_unique<Collider>(*this);
}

void Collider::on_enable() {
  world().system<PhysicsSystem>().add(*this);
  navigation_changed();
}

void Collider::on_disable() {
  if (PhysicsSystem* s = world().find_system<PhysicsSystem>()) s->remove(*this);
  navigation_changed();
}

bool Collider::shapes_navigation() const {
  const bool field = std::holds_alternative<HeightfieldShape>(shape);
  switch (nav_role) {
    case NavRole::automatic:
      return field;
    case NavRole::ignore:
      return false;
    case NavRole::walkable:
      return field || std::holds_alternative<MeshShape>(shape) ||
             std::holds_alternative<BoxShape>(shape);
    case NavRole::carve:
      // Surfaces have no inside to cut out, so only the solid shapes carve: a box with this role
      // gives true, a mesh false.
      return !field && !std::holds_alternative<MeshShape>(shape);
  }
  // Reached only by a value outside the enumerators, which bakes as nothing.
  return false;
}

void Collider::navigation_changed() const {
  if (!shapes_navigation()) return;
  // A world without navigation yet bakes when it first needs to; nothing to tell.
  if (NavigationSystem* n = world().find_system<NavigationSystem>()) n->mark_dirty();
}

void Collider::on_destroy() {
  if (PhysicsSystem* s = world().find_system<PhysicsSystem>()) s->destroyed(*this);
}

void Collider::refresh() {
  if (!is_active_and_enabled()) return;
  PhysicsSystem& s = world().system<PhysicsSystem>();
  s.remove(*this);
  s.add(*this);
  navigation_changed();
}

}  // namespace engine
