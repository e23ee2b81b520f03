#pragma once
// Shows one of its object's two children by how the screen is held: the
// first in portrait, the second in landscape. It looks when it is enabled
// and hides the same child when it is disabled; a turn of the screen while
// it stays enabled changes nothing until the next disable and enable.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class OrientationChecker final : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  void show(bool on);
};

}  // namespace game
