#pragma once
// An on-screen touch control: its UI button presses this behaviour, which
// feeds a press and release of one virtual button of the touch input. The
// input plays them out over the next two frames (down, then up), exactly as a
// tap on a device control would.

#include <string>

#include "platform/engine/core/behaviour.hpp"

namespace game {

class TouchButton final : public engine::Behaviour {
 public:
  std::string button;  // virtual button name, e.g. "Pause"

  const engine::ClassInfo& class_info() const override;

  // One tap.
  void Press();
};

}  // namespace game
