/*
 * A walking cycle is produced as plain numbers: a view offset, view angles and a weapon offset,
 * with no transform touched here. Ground speed drives a phase, and stance and sprint set a depth
 * that scales all three outputs. Aiming adds the weapon offset to the weapon's position.
 */
#include "platform/kit/view/view_animation.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace kit {

const engine::ClassInfo& ViewAnimation::class_info() const {
  using V = ViewAnimation;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<V>("ViewAnimation")
                                            .field("movement", &V::movement)
                                            .field("walkBobSpeed", &V::walkBobSpeed)
                                            .field("sprintBobSpeed", &V::sprintBobSpeed)
                                            .field("sprintBobScale", &V::sprintBobScale)
                                            .field("crouchBobScale", &V::crouchBobScale)
                                            .field("weaponBobAmount", &V::weaponBobAmount)
                                            .field("settleSpeed", &V::settleSpeed)
                                            .field("camPositionAnim", &V::camPositionAnim)
                                            .field("camAngleAnim", &V::camAngleAnim)
                                            .field("weaponBob", &V::weaponBob)
                                            .build();
  return info;
}

void ViewAnimation::awake() {
  if (movement.empty()) movement = scene_object().get_component_in_parent<PlayerMovement>();
}

void ViewAnimation::update() {
  const float dt = world().clock().dt();
  // When no time passes, or no movement controller is found, the outputs keep their last values.
  if (dt <= 0.f) return;
  const PlayerMovement* m = movement.get();
  if (m == nullptr) return;
  constexpr float kTwoPi = 6.2831853f;
  // Vertical speed is left out, so moving up or down a slope does not quicken the steps by itself.
  const float speed = glm::length(glm::vec2(m->velocity.x, m->velocity.z));  // m/s
  const bool walking = m->grounded && m->moving && !m->swimming;
  float depth = 0.f;
  float cycles = 0.f;  // per second
  if (walking) {
    // The cycle runs with the ground speed so the steps match the feet.
    const float walk = std::max(m->walkSpeed, 0.1f);
    // At a walk speed of 4 m/s, moving at 2 m/s halves the rate, while 10 m/s gives the capped
    // factor 2 rather than 2.5. The walk speed's floor of 0.1 keeps the division from hitting
    // zero.
    cycles = (m->sprintActive ? sprintBobSpeed : walkBobSpeed) * std::min(speed / walk, 2.f);
    depth = m->sprintActive ? sprintBobScale : 1.f;
    if (m->crouched || m->prone) depth *= crouchBobScale;
  }
  // On stopping, the phase freezes and the depth eases to zero, so the view settles from mid-step
  // instead of snapping level.
  depth_ = engine::math::lerp(depth_, depth, dt * settleSpeed);
  // Wrapping at a full turn changes neither sine nor cosine and keeps the phase small enough for
  // float precision.
  phase_ = std::fmod(phase_ + dt * cycles * kTwoPi, kTwoPi);
  // One side sway per two steps; the view dips on each step.
  const float side = std::sin(phase_);
  // The absolute value gives two low points per cycle, at phase 0 and half a turn, where the side
  // sway crosses the middle.
  const float dip = -std::abs(std::cos(phase_));
  // dip runs from -1 to 0; adding 0.5 centres it, so the view moves as far above its rest height
  // as below.
  camPositionAnim = {side * depth_, (dip + 0.5f) * depth_};
  camAngleAnim = {side * 0.5f * depth_, (dip + 0.5f) * depth_, -side * depth_};
  weaponBob = glm::vec3(side, dip + 0.5f, 0.f) * (weaponBobAmount * depth_);
}

}  // namespace kit
