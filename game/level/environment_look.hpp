#pragma once
// Sits on an environment root: when the level controller activates the root,
// the scene's fog, ambient light and fog colour become the environment's own.
// The sky is set by the controller itself, from its EnvironmentSkybox list.

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"

namespace game {

class EnvironmentLook final : public engine::Behaviour {
 public:
  bool fog = true;
  glm::vec3 fog_color{0.6f, 0.65f, 0.7f};
  float fog_density = 0.01f;                     // exponential, per metre
  glm::vec3 ambient{0.35f, 0.38f, 0.42f};        // from the sky
  glm::vec3 ground_ambient{0.22f, 0.2f, 0.16f};  // bounced up from the ground

  const engine::ClassInfo& class_info() const override;

 protected:
  void on_enable() override;
};

}  // namespace game
