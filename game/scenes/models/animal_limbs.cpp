/*
 * Adds knee folds and a tail sway on top of an animal's leg swing, and matches its animation rate
 * to its ground speed. start() records the joints' rest rotations; late_update() then sets each
 * joint to its rest turned by a fresh offset, so nothing builds up from frame to frame. shape_of()
 * turns one animation state and its clip time into fold, sway and lift, and during a transition
 * late_update() blends two such shapes.
 */
#include "game/scenes/models/animal_limbs.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/math/euler.hpp"

namespace game {

const engine::ClassInfo& AnimalLimbs::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<AnimalLimbs>("AnimalLimbs")
                                            .field("animator", &AnimalLimbs::animator)
                                            .field("agent", &AnimalLimbs::agent)
                                            .field("knees", &AnimalLimbs::knees)
                                            .field("tail", &AnimalLimbs::tail)
                                            .field("walkSpeed", &AnimalLimbs::walkSpeed)
                                            .field("runSpeed", &AnimalLimbs::runSpeed)
                                            .field("kneeBend", &AnimalLimbs::kneeBend)
                                            .field("tailSway", &AnimalLimbs::tailSway)
                                            .build();
  return info;
}

float AnimalLimbs::cadence(float speed, float gait_speed) {
  // The negated test also sends a NaN gait speed to 1. With a gait speed of 6, 3 m/s gives 0.5, 9
  // gives 1.5, and 15 would give 2.5 but is held at 2.
  if (!(gait_speed > 0.f) || !std::isfinite(speed)) return 1.f;
  return std::clamp(speed / gait_speed, 0.5f, 2.f);
}

void AnimalLimbs::start() {
  knee_rest_.clear();
  // A dead handle still takes a slot, so that knee_rest_[i] stays the rest of knees[i].
  for (const auto& knee : knees)
    knee_rest_.push_back(knee.alive() ? knee->transform().local_rotation() : glm::quat(1, 0, 0, 0));
  if (tail.alive()) tail_rest_ = tail->transform().local_rotation();
}

// Reads the animator unchecked: late_update() calls this only after testing it. A state index out
// of range throws from at().
AnimalLimbs::Shape AnimalLimbs::shape_of(int state, float clip_time, float clip_length) const {
  const float phase = clip_length > 0.f ? clip_time / clip_length : 0.f;
  const auto& states = animator->controller()->layers().at(0).states;
  const std::string& name = states.at(static_cast<std::size_t>(state)).name;
  namespace q = engine::quadruped_anim;
  const float turn = glm::two_pi<float>() * phase;
  Shape s;
  s.phase = phase;
  if (name == q::kWalk) {
    s.fold = 0.7f;
    s.sway = std::sin(turn);
  } else if (name == q::kRun) {
    s.fold = 1.f;
    s.sway = 0.4f * std::sin(turn);
    s.lift = -15.f;  // held up and out behind
  } else if (name == q::kAttack) {
    s.fold = 0.f;
    s.lift = -25.f;
    s.sway = 0.2f * std::sin(2.f * turn);
  } else {
    s.sway = 0.5f * std::sin(turn);
  }
  return s;
}

void AnimalLimbs::late_update() {
  engine::AnimatorComponent* a = animator.get();
  if (a == nullptr || a->animator() == nullptr) return;
  namespace q = engine::quadruped_anim;

  // Cadence for the frames to come: only a gait follows the ground speed; a
  // strike keeps its own timing, which the agent's blow is set against.
  const std::string& current = a->current_state_name();
  float rate = 1.f;
  if (const engine::NavAgent* nav = agent.get()) {
    const glm::vec3 v = nav->velocity();
    const float ground = std::sqrt(v.x * v.x + v.z * v.z);
    if (current == q::kWalk) rate = cadence(ground, walkSpeed);
    if (current == q::kRun) rate = cadence(ground, runSpeed);
  }
  a->speed = rate;

  const engine::AnimLayerPose lp = a->animator()->pose(0);
  const auto& states = a->controller()->layers().at(0).states;
  Shape s =
      shape_of(lp.state, lp.clip_time, states.at(static_cast<std::size_t>(lp.state)).clip_length);
  // The phase is left out of the blend, so the knees keep to the outgoing state's stride until the
  // change is complete. Halfway from walk to run, fold is 0.7 + 0.3 * 0.5 = 0.85.
  if (lp.next_state >= 0) {
    const Shape n = shape_of(lp.next_state, lp.next_clip_time,
                             states.at(static_cast<std::size_t>(lp.next_state)).clip_length);
    s.fold += (n.fold - s.fold) * lp.blend;
    s.sway += (n.sway - s.sway) * lp.blend;
    s.lift += (n.lift - s.lift) * lp.blend;
  }
  // AnimalPose swings the front-left leg as sin(2 pi phase) and pairs the
  // diagonals; a leg travels forward (its swing falling) while the cosine of
  // its own phase is negative, and that is when its knee folds.
  const float c = std::cos(glm::two_pi<float>() * s.phase);
  // At phase 0.5 the cosine is -1, so front left and back right get 1 and the other two -1, which
  // the max below turns to 0. In a walk with the default kneeBend the pair folds by 35 * 0.7 =
  // 24.5 degrees, positive in front and negative behind.
  const float forward[4] = {-c, c, c, -c};
  for (std::size_t i = 0; i < knees.size() && i < knee_rest_.size() && i < 4; ++i) {
    engine::SceneObject* knee = knees[i].get();
    if (knee == nullptr) continue;
    // Front knees fold backward (the hoof trails); hocks fold forward.
    const float sign = i < 2 ? 1.f : -1.f;
    const float bend = sign * kneeBend * s.fold * std::max(0.f, forward[i]);
    knee->transform().set_local_rotation(knee_rest_[i] * engine::math::from_euler(bend, 0.f, 0.f));
  }
  if (engine::SceneObject* t = tail.get())
    t->transform().set_local_rotation(tail_rest_ *
                                      engine::math::from_euler(s.lift, tailSway * s.sway, 0.f));
}

}  // namespace game
