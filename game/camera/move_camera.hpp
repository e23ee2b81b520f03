#pragma once
// A free camera driven by mouse drags: the left button turns it, the right
// pans it, the middle dollies it. A drag's rate per frame is the pointer's
// distance from where the drag began, in viewport units, so holding the
// pointer still away from that point keeps moving at a steady rate per
// frame, whatever the frame time. The three drags are independent; several
// can run at once. Per-frame updates run paused too, so it works in a
// paused game's photo mode.

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"

namespace game {

class MoveCamera final : public engine::Behaviour {
 public:
  float turnSpeed = 4.f;  // degrees per frame per viewport unit of drag
  float panSpeed = 4.f;   // metres per frame per viewport unit of drag
  float zoomSpeed = 4.f;  // metres per frame per viewport unit of drag

  const engine::ClassInfo& class_info() const override;

 protected:
  void update() override;

 private:
  glm::vec3 mouseOrigin{0.f};  // screen pixels where the current drag began
  bool isPanning = false;
  bool isRotating = false;
  bool isZooming = false;
};

}  // namespace game
