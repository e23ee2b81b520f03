#pragma once
// A body that the physics phase turns at its angular velocity, by the scaled step: time
// scale 0 holds it still. Its colliders (on its object or below) follow the turned object.
// There is no linear motion or collision response: nothing in the game falls or bounces.

#include <memory>

#include <glm/vec3.hpp>

#include "platform/engine/core/component.hpp"

namespace engine {

class RigidBody final : public Component {
 public:
  // World axes, radians per second: the axis is its direction, the rate its length.
  glm::vec3 angular_velocity{0.0f};
  // Moved by its object's owner alone: the physics phase leaves it where it is put.
  bool is_kinematic = false;

  RigidBody() = default;
  RigidBody(const RigidBody& other);
  RigidBody& operator=(const RigidBody&) = delete;
  ~RigidBody() override = default;

  bool registered_with_physics() const { return listed_; }

  std::unique_ptr<Component> clone() const override;
  const char* kind_name() const override { return "RigidBody"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsSystem;
  bool listed_ = false;
};

}  // namespace engine
