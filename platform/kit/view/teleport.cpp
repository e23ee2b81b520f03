/*
 * The player is moved through the movement controller, and the camera rig is then told the game
 * time of the jump. The trigger ends in the same function, so both ways of teleporting notify the
 * rig.
 */
#include "platform/kit/view/teleport.hpp"

#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace kit {

// The body moves first, so it is already at the new place when the rig hears of it. Without a rig
// the move still happens.
void teleport_player(PlayerMovement& movement, glm::vec3 feet, const float* yaw) {
  movement.teleport(feet, yaw);
  engine::World& w = movement.world();
  if (ViewRig* rig = find_view_rig(w))
    rig->player_teleported(static_cast<float>(w.clock().game_time()));
}

const engine::ClassInfo& Teleporter::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<Teleporter>("Teleporter")
                                            .field("destination", &Teleporter::destination)
                                            .build();
  return info;
}

void Teleporter::on_trigger_enter(engine::Collider& other) {
  PlayerMovement* m = other.scene_object().get_component<PlayerMovement>();
  // Only a collider whose own object carries the movement controller counts; parents are not
  // searched.
  if (m == nullptr) return;
  const engine::Transform& to = destination->transform();
  // Only the heading of the destination is used, so a tilted marker does not tilt the player.
  const float yaw = engine::math::yaw_of(to.forward());
  teleport_player(*m, to.position(), &yaw);
}

}  // namespace kit
