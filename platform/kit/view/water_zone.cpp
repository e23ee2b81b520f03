/*
 * Turns trigger reports into swimming state: a report counts only when the collider's own object
 * carries a PlayerMovement, and then the count, the movement flag and the camera rig are updated
 * in that order. The rig is looked up again on each report, and the movement flag changes even
 * when no rig is found.
 */
#include "platform/kit/view/water_zone.hpp"

#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace kit {

const engine::ClassInfo& WaterZone::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<WaterZone>("WaterZone")
                                            .field("underwaterView", &WaterZone::underwaterView)
                                            .build();
  return info;
}

namespace {
PlayerMovement* body_of(engine::Collider& c) {
  return c.scene_object().get_component<PlayerMovement>();
}
}  // namespace

void WaterZone::on_trigger_enter(engine::Collider& other) {
  PlayerMovement* m = body_of(other);
  if (m == nullptr) return;
  ++inside_;
  m->swimming = true;
  if (ViewRig* rig = find_view_rig(world())) rig->set_view_underwater(underwaterView);
}

void WaterZone::on_trigger_exit(engine::Collider& other) {
  PlayerMovement* m = body_of(other);
  // The zero check keeps inside_ from going negative on an exit with no counted enter; such an
  // exit leaves the flag and the view alone too.
  if (m == nullptr || inside_ == 0) return;
  --inside_;
  m->swimming = false;
  if (ViewRig* rig = find_view_rig(world())) rig->set_view_underwater(false);
}

}  // namespace kit
