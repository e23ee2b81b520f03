#pragma once
// Sits on an animal and moves its model's joints with its pace: the legs
// swing in a diagonal gait whose cadence follows the ground speed (a stride a
// cycle), wider at a run, with the knees bending on the forward swing; the
// head nods with the steps and breathes when standing. The speed is read from
// how far the animal moved since the last frame, so it follows whatever moves
// the animal.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class AnimalGait final : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::SceneObject>>
      Hips;  // front left, front right, hind left, hind right
  std::vector<engine::Handle<engine::SceneObject>> Knees;  // in the same order
  engine::Handle<engine::SceneObject> Neck;
  // Beyond detailDistance from the main camera the jointed model gives way to
  // its far form and the joints rest; a few metres of slack keep it from
  // flickering at the edge. Fewer, larger parts far off keep drawing cheap.
  engine::Handle<engine::SceneObject> Detail;
  engine::Handle<engine::SceneObject> Far;
  float detailDistance = 45.f;  // metres
  float stride = 1.2f;          // metres covered by one cycle of the legs
  float walkSwing = 18.f;       // degrees either way at a walk
  float runSwing = 34.f;        // degrees either way at a run
  float runSpeed = 5.f;         // metres per second at which the swing is widest

  const engine::ClassInfo& class_info() const override;

  float phase() const { return phase_; }
  bool detailed() const { return detailed_; }
  float speed() const { return speed_; }

 protected:
  void start() override;
  void update() override;

 private:
  glm::vec3 last_{0.f};
  glm::quat neck_rest_{1.f, 0.f, 0.f, 0.f};
  float phase_ = 0.f;  // radians, advancing with the distance walked
  float speed_ = 0.f;  // metres per second, smoothed
  float breath_ = 0.f;
  bool detailed_ = true;
  bool started_look_ = false;  // the first update sets both forms
};

}  // namespace game
