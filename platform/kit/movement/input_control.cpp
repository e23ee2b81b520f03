/*
 * Copies the virtual touch input into this behaviour's fields, or zeroes them while input is
 * locked. Whichever caller reaches refresh() first in a frame does the work, and a frame stamp
 * makes later calls return at once. Sampling and clearing overwrite the same set of fields, so no
 * press or axis value carries over from the frame before.
 */
#include "platform/kit/movement/input_control.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/touch/names.hpp"
#include "platform/touch/virtual_input.hpp"

namespace kit {

namespace names = touch::names;

const engine::ClassInfo& InputControl::class_info() const {
  // Built on the first call and shared by all instances after that. Each string is paired with its
  // member by hand, so a new field is listed only once it is added here too.
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<InputControl>("InputControl")
          .field("inputLocked", &InputControl::inputLocked)
          .field("moveX", &InputControl::moveX)
          .field("moveY", &InputControl::moveY)
          .field("lookX", &InputControl::lookX)
          .field("lookY", &InputControl::lookY)
          .field("scrollWheel", &InputControl::scrollWheel)
          .field("fireHold", &InputControl::fireHold)
          .field("firePress", &InputControl::firePress)
          .field("zoomHold", &InputControl::zoomHold)
          .field("zoomPress", &InputControl::zoomPress)
          .field("reloadPress", &InputControl::reloadPress)
          .field("usePress", &InputControl::usePress)
          .field("jumpHold", &InputControl::jumpHold)
          .field("jumpPress", &InputControl::jumpPress)
          .field("sprintHold", &InputControl::sprintHold)
          .field("crouchHold", &InputControl::crouchHold)
          .field("crouchPress", &InputControl::crouchPress)
          .field("proneHold", &InputControl::proneHold)
          .field("pronePress", &InputControl::pronePress)
          .field("leanLeftHold", &InputControl::leanLeftHold)
          .field("leanRightHold", &InputControl::leanRightHold)
          .field("toggleCameraHold", &InputControl::toggleCameraHold)
          .field("toggleCameraPress", &InputControl::toggleCameraPress)
          .field("grenadeHold", &InputControl::grenadeHold)
          .field("grenadePress", &InputControl::grenadePress)
          .field("meleePress", &InputControl::meleePress)
          .build();
  return info;
}

void InputControl::update() {
  refresh();
}

void InputControl::refresh() {
  const std::uint64_t frame = world().clock().frame();
  // The initial stamp of 0 matches no real frame, so the first call goes through. In frame 12,
  // say, one reader's call stores 12 and the next reader's call returns here.
  if (frame == sampled_frame_) return;
  // Stamped before the lock is checked: setting inputLocked after this frame's sample changes
  // nothing until the next frame.
  sampled_frame_ = frame;
  if (inputLocked)
    clear();
  else
    sample(world().input().touch());
}

void InputControl::sample(const touch::VirtualInput& in) {
  // Axes are stored as they come, with no range or finite check; PlayerMovement does both for the
  // move axes when it reads them.
  moveX = in.axis(names::horizontal);
  moveY = in.axis(names::vertical);
  lookX = in.axis(names::mouse_x);
  lookY = in.axis(names::mouse_y);
  scrollWheel = in.axis(names::mouse_scroll_wheel);

  fireHold = in.button(names::fire);
  firePress = in.button_down(names::fire);
  zoomHold = in.button(names::aim);
  zoomPress = in.button_down(names::aim);
  reloadPress = in.button_down(names::reload);
  usePress = in.button_down(names::use);
  jumpHold = in.button(names::jump);
  jumpPress = in.button_down(names::jump);
  sprintHold = in.button(names::sprint);
  crouchHold = in.button(names::crouch);
  crouchPress = in.button_down(names::crouch);
  proneHold = in.button(names::prone);
  pronePress = in.button_down(names::prone);
  leanLeftHold = in.button(names::lean_left);
  leanRightHold = in.button(names::lean_right);
  toggleCameraHold = in.button(names::toggle_camera);
  toggleCameraPress = in.button_down(names::toggle_camera);
  grenadeHold = in.button(names::throw_grenade);
  grenadePress = in.button_down(names::throw_grenade);
  meleePress = in.button_down(names::melee_attack);
}

// Has to cover each field that sample() writes: one left out would keep its last value for as long
// as the lock holds, such as a fire button stuck down.
void InputControl::clear() {
  moveX = moveY = lookX = lookY = scrollWheel = 0.f;
  fireHold = firePress = zoomHold = zoomPress = reloadPress = usePress = false;
  jumpHold = jumpPress = sprintHold = crouchHold = crouchPress = proneHold = pronePress = false;
  leanLeftHold = leanRightHold = toggleCameraHold = toggleCameraPress = false;
  grenadeHold = grenadePress = meleePress = false;
}

}  // namespace kit
