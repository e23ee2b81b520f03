#pragma once
// Moving the player somewhere else at once, and a trigger that does it.
//
// teleport_player() goes through the movement controller, so its ground and
// flight state start fresh at the new place, and it tells the camera rig,
// which then follows without smoothing for a moment.

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class PlayerMovement;

// Places the body's feet at `feet`, facing `yaw` degrees when given.
void teleport_player(PlayerMovement& movement, glm::vec3 feet, const float* yaw = nullptr);

// A trigger that sends the player to its destination object's place and facing.
class Teleporter final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> destination;

  const engine::ClassInfo& class_info() const override;

 protected:
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace kit
