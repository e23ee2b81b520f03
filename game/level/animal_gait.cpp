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
  if (const engine::Camera* cam = world().system<engine::RenderState>().main_camera()) {
    constexpr float kSlack = 4.f;  // metres
    const float d = glm::distance(cam->transform().position(), now);
    const bool want = detailed_ ? d < detailDistance + kSlack : d < detailDistance - kSlack;
    if (want != detailed_ || !started_look_) {
      detailed_ = want;
      started_look_ = true;
      if (engine::SceneObject* m = Detail.get()) m->set_active(detailed_);
      if (engine::SceneObject* f = Far.get()) f->set_active(!detailed_);
    }
  }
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
  if (!detailed_) return;  // nothing jointed is drawn

  const float pace = std::clamp(speed_ / std::max(runSpeed, 0.1f), 0.f, 1.f);
  const float moving = std::clamp(speed_ / 0.3f, 0.f, 1.f);
  const float swing = moving * (walkSwing + (runSwing - walkSwing) * pace);
  // Diagonal pairs move together: front left with hind right.
  constexpr float kOffset[4] = {0.f, glm::pi<float>(), glm::pi<float>(), 0.f};
  for (std::size_t i = 0; i < Hips.size() && i < 4; ++i) {
    const float a = phase_ + kOffset[i];
    if (engine::SceneObject* hip = Hips[i].get())
      hip->transform().set_local_rotation(engine::math::from_euler(swing * std::sin(a), 0.f, 0.f));
    // The knee folds while the foot comes forward (the swing's rising half).
    if (i < Knees.size())
      if (engine::SceneObject* knee = Knees[i].get())
        knee->transform().set_local_rotation(engine::math::from_euler(
            -1.4f * swing * std::max(0.f, std::cos(a)) * (i < 2 ? -1.f : 1.f), 0.f, 0.f));
  }
  if (engine::SceneObject* n = Neck.get()) {
    const float nod =
        moving * 4.f * std::sin(2.f * phase_) + (1.f - moving) * 2.f * std::sin(breath_);
    n->transform().set_local_rotation(neck_rest_ * engine::math::from_euler(nod, 0.f, 0.f));
  }
}

}  // namespace game
