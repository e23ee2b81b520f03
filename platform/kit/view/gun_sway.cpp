/*
 * Look motion is turned into a lagging weapon swing. Each update takes the look axes, flips and
 * limits them to get a wanted swing, eases the current swing toward it, and writes the result into
 * the Aiming component, which turns it into metres. When the look stops, the wanted swing is zero
 * and the weapon drifts back.
 */
#include "platform/kit/view/gun_sway.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/view/aiming.hpp"

namespace kit {

const engine::ClassInfo& GunSway::class_info() const {
  using G = GunSway;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<G>("GunSway")
                                            .field("inputControl", &G::inputControl)
                                            .field("aiming", &G::aiming)
                                            .field("swayAmount", &G::swayAmount)
                                            .field("maxSway", &G::maxSway)
                                            .field("swaySpeed", &G::swaySpeed)
                                            .field("localSide", &G::localSide)
                                            .field("localRaise", &G::localRaise)
                                            .build();
  return info;
}

void GunSway::awake() {
  const engine::SceneObject* body = nullptr;
  // The walk goes on to the root without stopping at a match, so the topmost object with an Aiming
  // component counts as the body.
  for (const engine::Transform* t = &transform(); t != nullptr; t = t->parent())
    if (t->scene_object().get_component<Aiming>() != nullptr) body = &t->scene_object();
  if (body == nullptr) return;
  if (aiming.empty()) aiming = body->get_component<Aiming>();
  if (inputControl.empty()) inputControl = body->get_component<InputControl>();
}

void GunSway::update() {
  const float dt = world().clock().dt();
  // With no time passing, the swing and the values in Aiming stay as they were.
  if (dt <= 0.f) return;
  float want_side = 0.f, want_raise = 0.f;
  if (InputControl* in = inputControl.get()) {
    in->refresh();
    // The minus makes the weapon trail the turn. With swayAmount 1 and maxSway 2, a lookX of 3
    // gives -2 and a lookX of 0.5 gives -0.5. maxSway must not be negative, since std::clamp needs
    // its lower bound to be no higher than the upper.
    want_side = std::clamp(-in->lookX * swayAmount, -maxSway, maxSway);
    want_raise = std::clamp(-in->lookY * swayAmount, -maxSway, maxSway);
  }
  // At dt 0.02 and swaySpeed 8 this covers 0.16 of the gap: from 0 toward -2, the swing reaches
  // -0.32.
  localSide = engine::math::lerp(localSide, want_side, dt * swaySpeed);
  localRaise = engine::math::lerp(localRaise, want_raise, dt * swaySpeed);
  if (Aiming* a = aiming.get()) {
    a->sideSwing = localSide;
    a->raiseSwing = localRaise;
  }
}

}  // namespace kit
