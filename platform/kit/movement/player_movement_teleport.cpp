#include "platform/engine/math/euler.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace kit {

void PlayerMovement::teleport(glm::vec3 feet, const float* yaw) {
  engine::Transform& t = transform();
  t.set_position(feet);
  if (yaw != nullptr) t.set_rotation(engine::math::from_euler(0.f, *yaw, 0.f));
  velocity = glm::vec3(0.f);
  fallingDistance = 0.f;
  jumping = false;
  // Ground contact is found again from the new place on the next update.
  grounded = false;
  apex_y_ = feet.y;
  last_feet_ = feet;
  placed_ = true;
}

}  // namespace kit
