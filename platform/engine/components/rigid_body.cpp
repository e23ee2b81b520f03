/*
 * Adds a body to the physics system on enable and removes it on disable.
 */
#include "platform/engine/components/rigid_body.hpp"

#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

// listed_ is not copied, so a clone starts unlisted even when its source is registered.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      angular_velocity(other.angular_velocity),
      is_kinematic(other.is_kinematic) {}

std::unique_ptr<Component> RigidBody::clone() const {
  return std::make_unique<RigidBody>(*this);
}

void RigidBody::on_enable() {
  world().system<PhysicsSystem>().add_body(*this);
}

void RigidBody::on_disable() {
  if (PhysicsSystem* s = world().find_system<PhysicsSystem>()) s->remove_body(*this);
}

}  // namespace engine
