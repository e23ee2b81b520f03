#pragma once
// The parts of an animal's stride the leg swing leaves out: knees that fold
// as a leg swings forward, a tail that sways, and the cadence. Reads the same
// state machine as AnimalPose, in late update after the animators advanced,
// and sets the animator's playback rate from the agent's speed so that a
// slow walk takes slow steps and a sprint quick ones.

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class AnimatorComponent;
class NavAgent;
}  // namespace engine

namespace game {

class AnimalLimbs final : public engine::Behaviour {
 public:
  engine::Handle<engine::AnimatorComponent> animator;  // on the model
  engine::Handle<engine::NavAgent> agent;              // on the animal; empty: cadence stays 1
  // Front left, front right, back left, back right, as AnimalPose's legs.
  std::vector<engine::Handle<engine::SceneObject>> knees;
  engine::Handle<engine::SceneObject> tail;
  float walkSpeed = 1.f;  // m/s at which a walk plays at its own rate
  float runSpeed = 6.f;   // m/s at which a run plays at its own rate
  float kneeBend = 35.f;  // degrees a knee folds at the top of a forward swing
  float tailSway = 12.f;  // degrees each way

  // Playback rate for a gait at `speed` m/s: speed over the gait's own
  // speed, held within [0.5, 2] so a stop or a lunge never freezes or races.
  static float cadence(float speed, float gait_speed);

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void late_update() override;

 private:
  struct Shape {
    float fold = 0.f;  // 0..1 of kneeBend, front-left leg's share comes from the phase
    float sway = 0.f;  // tail, -1..1
    float lift = 0.f;  // tail raised, degrees
    float phase = 0.f;
  };
  Shape shape_of(int state, float clip_time, float clip_length) const;

  std::vector<glm::quat> knee_rest_;
  glm::quat tail_rest_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
