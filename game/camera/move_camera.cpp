/*
 * Turns, pans and zooms its own object by mouse drags with buttons 0, 1 and 2. A press stores the
 * pointer as the drag's origin, and each update while the button is down moves the object by the
 * pointer's offset from it. The origin stays put during the drag, so the offset acts as a speed: a
 * pointer held still away from it keeps the object moving.
 */
#include "game/camera/move_camera.hpp"

#include <glm/vec2.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace game {

const engine::ClassInfo& MoveCamera::class_info() const {
  using M = MoveCamera;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<M>("MoveCamera")
                                            .field("turnSpeed", &M::turnSpeed)
                                            .field("panSpeed", &M::panSpeed)
                                            .field("zoomSpeed", &M::zoomSpeed)
                                            .state("mouseOrigin", &M::mouseOrigin)
                                            .state("isPanning", &M::isPanning)
                                            .state("isRotating", &M::isRotating)
                                            .state("isZooming", &M::isZooming)
                                            .build();
  return info;
}

void MoveCamera::update() {
  const engine::Input& in = world().input();
  const glm::vec2 pointer = in.pointer();
  // 1. A drag begins where its button went down.
  if (in.mouse_button_down(0)) {
    mouseOrigin = glm::vec3(pointer, 0.f);
    isRotating = true;
  }
  if (in.mouse_button_down(1)) {
    // The origin is shared, so a rotation already under way restarts from zero offset here.
    mouseOrigin = glm::vec3(pointer, 0.f);
    isPanning = true;
  }
  if (in.mouse_button_down(2)) {
    mouseOrigin = glm::vec3(pointer, 0.f);
    isZooming = true;
  }
  // 2.
  if (!in.mouse_button(0)) isRotating = false;
  if (!in.mouse_button(1)) isPanning = false;
  if (!in.mouse_button(2)) isZooming = false;
  // Returning here means a missing main camera throws only during a drag.
  if (!isRotating && !isPanning && !isZooming) return;

  // The drag in the main camera's viewport units.
  const auto& screen = world().system<engine::RenderState>();
  const engine::Camera* camera = screen.main_camera();
  if (camera == nullptr) throw engine::MissingReference("no main camera");
  const glm::vec2 p =
      camera->screen_to_viewport(pointer - glm::vec2(mouseOrigin), screen.screen_size);
  engine::Transform& t = transform();
  // 3. Pitch about its own right axis, then yaw about the world's vertical.
  if (isRotating) {
    t.rotate_around_world(t.right(), -p.y * turnSpeed);
    // Yaw about the vertical leaves the right axis's tilt unchanged, so a level horizon stays
    // level. With turnSpeed 4, an offset of 0.25 turns by 1 per update.
    t.rotate_around_world(glm::vec3(0.f, 1.f, 0.f), p.x * turnSpeed);
  }
  // 4. In its own axes.
  if (isPanning) t.translate(t.rotation() * glm::vec3(p.x * panSpeed, p.y * panSpeed, 0.f));
  // 5. Along its forward, in world axes.
  if (isZooming) t.translate(t.forward() * (p.y * zoomSpeed));
}

}  // namespace game
