#include "game/level/animal_gait.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace game {

const engine::ClassInfo& AnimalGait::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<AnimalGait>("AnimalGait")
                                            .field("Hips", &AnimalGait::Hips)
                                            .field("Knees", &AnimalGait::Knees)
                                            .field("Neck", &AnimalGait::Neck)
                                            .field("Detail", &AnimalGait::Detail)
                                            .field("Far", &AnimalGait::Far)
                                            .field("detailDistance", &AnimalGait::detailDistance)
                                            .field("stride", &AnimalGait::stride)
                                            .field("walkSwing", &AnimalGait::walkSwing)
                                            .field("runSwing", &AnimalGait::runSwing)
                                            .field("runSpeed", &AnimalGait::runSpeed)
                                            .build();
  return info;
}

void AnimalGait::start() {
  last_ = transform().position();
  if (engine::SceneObject* n = Neck.get()) neck_rest_ = n->transform().local_rotation();
}

void AnimalGait::update() {
  const float dt = world().clock().dt();
  const glm::vec3 now = transform().position();
  bool seen = true;  // with no camera the joints are always posed
  engine::RenderState& screen = world().system<engine::RenderState>();
  if (engine::Camera* cam = screen.main_camera()) {
    constexpr float kSlack = 4.f;  // metres
    const engine::RenderState::CameraPose view = screen.camera_pose(*cam);
    const float d = glm::distance(view.eye, now);
    seen = cam->may_see(view.eye, view.forward, now, d);
    const bool want = detailed_ ? d < detailDistance + kSlack : d < detailDistance - kSlack;
    if (want != detailed_ || !started_look_) {
      detailed_ = want;
      started_look_ = true;
      if (engine::SceneObject* m = Detail.get()) m->set_active(detailed_);
      if (engine::SceneObject* f = Far.get()) f->set_active(!detailed_);
    }
  }
  seen_ = seen;
  const glm::vec3 moved = now - last_;
  last_ = now;
  if (dt <= 0.f) return;  // paused: hold the pose
  const float ground = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  // A placement or a warp is not a step: ignore jumps beyond a sprint.
  const float measured = ground / dt > 30.f ? 0.f : ground / dt;
  speed_ += (measured - speed_) * std::min(1.f, 8.f * dt);
  phase_ = std::fmod(phase_ + glm::two_pi<float>() * speed_ * dt / std::max(stride, 0.1f),
                     glm::two_pi<float>());
  breath_ = std::fmod(breath_ + dt * 1.6f, glm::two_pi<float>());
  // Nothing jointed is drawn far off, and the joints of an animal out of view
  // wait: the pose is worked out afresh from the phase whenever it is seen.
  if (!detailed_ || !seen) return;

  // The joints are looked up and fetched first and written last, so that
  // their fetches from memory overlap with each other and with the sums.
  constexpr std::size_t kLegs = 4, kJoints = 2 * kLegs + 1;
  engine::Transform* joint[kJoints] = {};
  for (std::size_t i = 0; i < kLegs && i < Hips.size(); ++i) {
    if (engine::SceneObject* hip = Hips[i].get()) joint[i] = &hip->transform();
    if (i < Knees.size())
      if (engine::SceneObject* knee = Knees[i].get()) joint[kLegs + i] = &knee->transform();
  }
  if (engine::SceneObject* n = Neck.get()) joint[2 * kLegs] = &n->transform();
  for (engine::Transform* j : joint)
    if (j != nullptr) __builtin_prefetch(j, 1);

  const float pace = std::clamp(speed_ / std::max(runSpeed, 0.1f), 0.f, 1.f);
  const float moving = std::clamp(speed_ / 0.3f, 0.f, 1.f);
  const float swing = moving * (walkSwing + (runSwing - walkSwing) * pace);
  // Diagonal pairs move together: front left with hind right.
  constexpr float kOffset[kLegs] = {0.f, glm::pi<float>(), glm::pi<float>(), 0.f};
  glm::quat turn[kJoints];
  for (std::size_t i = 0; i < kLegs; ++i) {
    const float a = phase_ + kOffset[i];
    if (joint[i] != nullptr) turn[i] = engine::math::from_pitch(swing * std::sin(a));
    // The knee folds while the foot comes forward (the swing's rising half).
    if (joint[kLegs + i] != nullptr)
      turn[kLegs + i] = engine::math::from_pitch(-1.4f * swing * std::max(0.f, std::cos(a)) *
                                                 (i < 2 ? -1.f : 1.f));
  }
  if (joint[2 * kLegs] != nullptr) {
    const float nod =
        moving * 4.f * std::sin(2.f * phase_) + (1.f - moving) * 2.f * std::sin(breath_);
    turn[2 * kLegs] = neck_rest_ * engine::math::from_pitch(nod);
  }
  // In the order they were always written: each hip, then its knee, then the neck.
  for (std::size_t i = 0; i < kLegs; ++i) {
    if (joint[i] != nullptr) joint[i]->set_local_rotation(turn[i]);
    if (joint[kLegs + i] != nullptr) joint[kLegs + i]->set_local_rotation(turn[kLegs + i]);
  }
  if (joint[2 * kLegs] != nullptr) joint[2 * kLegs]->set_local_rotation(turn[2 * kLegs]);
}

}  // namespace game
