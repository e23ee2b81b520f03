#include "platform/engine/components/collider.hpp"

#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

Collider::Collider(const Collider& other)
    : Component(other),
      shape(other.shape),
      center(other.center),
      is_trigger(other.is_trigger),
      is_static(other.is_static),
      material(other.material) {}

std::unique_ptr<Component> Collider::clone() const {
  return std::make_unique<Collider>(*this);
}

void Collider::on_enable() {
  world().system<PhysicsSystem>().add(*this);
}

void Collider::on_disable() {
  if (PhysicsSystem* s = world().find_system<PhysicsSystem>()) s->remove(*this);
}

void Collider::on_destroy() {
  if (PhysicsSystem* s = world().find_system<PhysicsSystem>()) s->destroyed(*this);
}

void Collider::refresh() {
  if (!is_active_and_enabled()) return;
  PhysicsSystem& s = world().system<PhysicsSystem>();
  s.remove(*this);
  s.add(*this);
}

}  // namespace engine
