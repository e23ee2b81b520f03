/*
 * Both hooks go through show(), which maps the orientation read at that moment to a child index
 * and sets that child's active flag. No choice is stored between the two calls.
 */
#include "game/camera/orientation_checker.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_state.hpp"

namespace game {

const engine::ClassInfo& OrientationChecker::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<OrientationChecker>("OrientationChecker").build();
  return info;
}

void OrientationChecker::on_enable() {
  show(true);
}

void OrientationChecker::on_disable() {
  show(false);
}

// The four tests one after another, each reading the orientation again; a
// missing child ends the call there.
void OrientationChecker::show(bool on) {
  using O = engine::ScreenOrientation;
  const auto& screen = world().system<engine::RenderState>();
  engine::Transform& t = transform();
  // Either portrait orientation selects child 0 and either landscape one child 1. Any other value
  // would match no test and leave both children as they are.
  if (screen.orientation() == O::Portrait) t.child(0).scene_object().set_active(on);
  if (screen.orientation() == O::PortraitUpsideDown) t.child(0).scene_object().set_active(on);
  if (screen.orientation() == O::LandscapeLeft) t.child(1).scene_object().set_active(on);
  if (screen.orientation() == O::LandscapeRight) t.child(1).scene_object().set_active(on);
}

}  // namespace game
