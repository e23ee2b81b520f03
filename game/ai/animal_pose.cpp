#include "game/ai/animal_pose.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/math/euler.hpp"

namespace game {

const engine::ClassInfo& AnimalPose::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<AnimalPose>("AnimalPose")
                                            .field("animator", &AnimalPose::animator)
                                            .field("legs", &AnimalPose::legs)
                                            .field("head", &AnimalPose::head)
                                            .field("gait", &AnimalPose::gait)
                                            .field("walkSwing", &AnimalPose::walkSwing)
                                            .field("runSwing", &AnimalPose::runSwing)
                                            .field("idleNod", &AnimalPose::idleNod)
                                            .field("attackLunge", &AnimalPose::attackLunge)
                                            .build();
  return info;
}

void AnimalPose::start() {
  leg_rest_.clear();
  for (const auto& leg : legs)
    leg_rest_.push_back(leg.alive() ? leg->transform().local_rotation() : glm::quat(1, 0, 0, 0));
  if (head.alive()) head_rest_ = head->transform().local_rotation();
  namespace q = engine::quadruped_anim;
  if (const engine::AnimatorComponent* a = animator.get(); a != nullptr && a->controller()) {
    const auto& states = a->controller()->layers().at(0).states;
    for (std::size_t i = 0; i < states.size(); ++i) {
      const int id = static_cast<int>(i);
      if (states[i].name == q::kWalk) walk_ = id;
      if (states[i].name == q::kRun) run_ = id;
      if (states[i].name == q::kAttack) attack_ = id;
    }
  }
}

AnimalPose::Pose AnimalPose::pose_of(int state, float clip_time, float clip_length) const {
  const float phase = clip_length > 0.f ? clip_time / clip_length : 0.f;  // 0..1 of one cycle
  const float wave = std::sin(glm::two_pi<float>() * phase);
  Pose p;
  if (state == walk_) {
    p.leg = walkSwing * wave;
    p.head = 0.25f * walkSwing * std::sin(glm::two_pi<float>() * 2.f * phase);
  } else if (state == run_) {
    p.leg = runSwing * wave;
    p.head = 0.3f * runSwing * std::sin(glm::two_pi<float>() * 2.f * phase);
  } else if (state == attack_) {
    // The head drops and drives forward in the first half, then recovers.
    const float strike = std::sin(glm::pi<float>() * std::fmin(phase, 1.f));
    p.head = attackLunge * strike;
    p.leg = -0.5f * runSwing * strike;  // front legs reach forward
    p.rear = 0.3f * runSwing * strike;  // rear legs push back
  } else {
    p.head = idleNod * wave;
  }
  return p;
}

void AnimalPose::late_update() {
  // Most animals are out of view at any time: that is asked first, so that
  // they cost no more look-ups.
  if (const AnimalGait* g = gait.get(); g != nullptr && !g->seen()) return;
  const engine::AnimatorComponent* a = animator.get();
  if (a == nullptr || a->animator() == nullptr) return;
  // Nothing jointed is drawn while the far form stands in for the model.
  if (const engine::SceneObject* h = head.get(); h != nullptr && !h->active_in_hierarchy()) return;
  const engine::AnimLayerPose lp = a->animator()->pose(0);
  const auto& states = a->controller()->layers().at(0).states;
  Pose p =
      pose_of(lp.state, lp.clip_time, states.at(static_cast<std::size_t>(lp.state)).clip_length);
  if (lp.next_state >= 0) {
    const Pose n = pose_of(lp.next_state, lp.next_clip_time,
                           states.at(static_cast<std::size_t>(lp.next_state)).clip_length);
    p.leg += (n.leg - p.leg) * lp.blend;
    p.head += (n.head - p.head) * lp.blend;
    p.rear += (n.rear - p.rear) * lp.blend;
  }
  // Diagonal pairs move together, as in a trot: front left with back right.
  // The legs are the gait's to swing with the animal's pace, except in a
  // strike (or the fade into or out of one), which this pose plays over it.
  const bool striking = lp.state == attack_ || lp.next_state == attack_;
  const float swing[4] = {p.leg, -p.leg, -p.leg - p.rear, p.leg - p.rear};
  for (std::size_t i = 0; striking && i < legs.size() && i < leg_rest_.size() && i < 4; ++i)
    if (engine::SceneObject* leg = legs[i].get(); leg != nullptr) {
      leg->transform().set_local_rotation(leg_rest_[i] * engine::math::from_pitch(swing[i]));
      written_[i] = swing[i];
    }
  if (engine::SceneObject* h = head.get(); h != nullptr && p.head != written_[4]) {
    h->transform().set_local_rotation(head_rest_ * engine::math::from_pitch(p.head));
    written_[4] = p.head;
  }
}

}  // namespace game
