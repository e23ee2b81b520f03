/*
 * The figure is shown, scaled and given the weapon according to what the camera rig reports. In
 * update it tells the rig whether the body must keep the view's facing, decides whether the
 * figure's child objects are active, and matches its height to the movement capsule. late_update
 * then moves the weapon object to the hands, using the scale that update has just set. The rig is
 * looked up anew each time, and without one the figure soon hides and the weapon is left alone.
 */
#include "platform/kit/view/body_model.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace kit {

const engine::ClassInfo& BodyModel::class_info() const {
  using B = BodyModel;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<B>("BodyModel")
                                            .field("movement", &B::movement)
                                            .field("playerState", &B::playerState)
                                            .field("inputControl", &B::inputControl)
                                            .field("constantLooking", &B::constantLooking)
                                            .field("tpSwitchTime", &B::tpSwitchTime)
                                            .field("showDelay", &B::showDelay)
                                            .field("weaponHold", &B::weaponHold)
                                            .build();
  return info;
}

void BodyModel::awake() {
  if (movement.empty()) movement = scene_object().get_component_in_parent<PlayerMovement>();
  if (playerState.empty()) playerState = scene_object().get_component_in_parent<PlayerState>();
  if (inputControl.empty()) inputControl = scene_object().get_component_in_parent<InputControl>();
}

// shown_ starts out true, so this first show(false) passes the early return in show() and really
// switches the children off.
void BodyModel::start() {
  if (ViewRig* rig = rig_.get(world())) rig->set_body_model(&scene_object(), this);
  show(false);
}

void BodyModel::update() {
  ViewRig* rig = rig_.get(world());
  // Aiming or firing, the body faces where the view looks: no idle orbit.
  const PlayerState* state = playerState.get();
  const InputControl* in = inputControl.get();
  // A missing player state or input control counts as not aiming or not firing.
  constantLooking = (state != nullptr && state->zoomed) || (in != nullptr && in->fireHold);
  if (rig != nullptr) rig->set_constant_looking(constantLooking);

  // Seen from outside only; the first-person view would look into its head.
  // It stays a moment after the switch back so the last frames of the
  // return still show it.
  const double now = world().clock().game_time();
  const bool outside = rig != nullptr && rig->third_person_view();
  // If the view came back to first person at 20.0 s, a showDelay of 0.1 keeps the figure until
  // 20.1 s. The default tpSwitchTime of -16 puts that window before game time 0, so nothing shows
  // at start-up.
  show(outside || now < tpSwitchTime + showDelay);

  // Stance: the figure is as tall as the body capsule.
  if (const PlayerMovement* m = movement.get()) {
    // A capsule of 0.9 m against a standing height of 1.8 m gives 0.5. A standing height of zero
    // would divide by zero, so the figure then keeps its full size.
    const float s = m->standHeight > 0.f ? m->capsuleHeight / m->standHeight : 1.f;
    transform().set_local_scale({1.f, s, 1.f});
  }
}

void BodyModel::late_update() {
  const ViewRig* rig = rig_.get(world());
  // shown_ stays true for a moment after the switch back, so the view is checked as well: in first
  // person the position belongs to Aiming.
  if (!shown_ || rig == nullptr || !rig->third_person_view()) return;
  const PlayerState* state = playerState.get();
  engine::SceneObject* weapon = state != nullptr ? state->weaponObj.get() : nullptr;
  if (weapon == nullptr) return;
  const engine::Transform& t = transform();
  const glm::vec3 scale = t.lossy_scale();
  // Scaling the hold point lowers the weapon with the stance: at a height scale of 0.5, a hold
  // height of 1.25 m becomes 0.625 m.
  weapon->transform().set_position(t.position() + t.rotation() * (weaponHold * scale));
}

void BodyModel::show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  // Only the children are switched. Deactivating this object itself would also stop the update
  // that has to show the figure again.
  for (std::size_t i = 0; i < transform().child_count(); ++i)
    transform().child(static_cast<std::ptrdiff_t>(i)).scene_object().set_active(on);
}

}  // namespace kit
