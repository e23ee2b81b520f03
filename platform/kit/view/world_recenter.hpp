#pragma once
// Keeps numbers small on a large map: when the player's body wanders farther
// than recenterDistance from the origin, every root object of the scene is
// shifted by the same amount so the player is back near the origin. Nothing
// looks different; the camera rig snaps its follow on the frame it happens.
//
// Optional; sits on the player's body object.

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"

namespace kit {

class WorldRecenter final : public engine::Behaviour {
 public:
  float recenterDistance = 2000.f;  // m from the origin, on the ground plane
  float lastRecenterTime = -16.f;   // game time (s) of the last shift
  glm::vec3 totalShift{0.f};        // m the world has moved in all, summed

  const engine::ClassInfo& class_info() const override;

 protected:
  void update() override;
};

}  // namespace kit
