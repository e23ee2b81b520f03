#pragma once
// Sits on a carcass: when it appears, its body falls from standing onto its
// side over `fallSeconds` of game time, speeding up as it goes, and then lies
// in the pose the scene built it in.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class CarcassFall final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> Body;  // the model, built lying down
  float fallSeconds = 0.45f;

  const engine::ClassInfo& class_info() const override;

  bool fallen() const { return t_ >= 1.f; }

 protected:
  void start() override;
  void update() override;

 private:
  void pose(float t);

  glm::vec3 lying_position_{0.f};
  glm::quat lying_rotation_{1.f, 0.f, 0.f, 0.f};
  float t_ = 0.f;  // 0 standing, 1 down
};

}  // namespace game
