#pragma once
// The kit's input state: once per frame the touch input's named axes and
// buttons are copied into plain fields, so that movement, weapons and the
// camera rig all read one place and see the same values within a frame.
//
// Sampling happens at most once per frame, on the first of update() or
// refresh(), so a reader that runs earlier in the frame than this behaviour
// can call refresh() and still get this frame's values. Per-frame updates run
// at time scale 0 too: a paused game still sees the buttons.

#include <cstdint>

#include "platform/engine/core/behaviour.hpp"

namespace touch {
class VirtualInput;
}

namespace kit {

class InputControl final : public engine::Behaviour {
 public:
  // While set, every field reads released and 0 (a dead or scripted player).
  bool inputLocked = false;

  // Axes. Move axes lie in [-1, 1]; look and scroll carry this frame's motion.
  float moveX = 0.f;        // "Horizontal": strafe, + right
  float moveY = 0.f;        // "Vertical": + forward
  float lookX = 0.f;        // "Mouse X"
  float lookY = 0.f;        // "Mouse Y"
  float scrollWheel = 0.f;  // "Mouse Scroll Wheel"

  // Buttons: Hold while down, Press on the frame it went down.
  bool fireHold = false, firePress = false;                  // "Fire"
  bool zoomHold = false, zoomPress = false;                  // "Aim"
  bool reloadPress = false;                                  // "Reload"
  bool usePress = false;                                     // "Use"
  bool jumpHold = false, jumpPress = false;                  // "Jump"
  bool sprintHold = false;                                   // "Sprint"
  bool crouchHold = false, crouchPress = false;              // "Crouch"
  bool proneHold = false, pronePress = false;                // "Prone"
  bool leanLeftHold = false, leanRightHold = false;          // "Lean Left", "Lean Right"
  bool toggleCameraHold = false, toggleCameraPress = false;  // "Toggle Camera"
  bool grenadeHold = false, grenadePress = false;            // "Throw Grenade"
  bool meleePress = false;                                   // "Melee Attack"

  const engine::ClassInfo& class_info() const override;

  // Samples this frame's input unless that was done already this frame.
  void refresh();

 protected:
  void update() override;

 private:
  void sample(const touch::VirtualInput& in);
  void clear();

  std::uint64_t sampled_frame_ = 0;  // clock frames count from 1
};

}  // namespace kit
