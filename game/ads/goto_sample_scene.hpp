#pragma once
// Loads the level scene (build index 1) three seconds of game time after it
// starts, once. A paused game (time scale 0) holds the load back.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class GotoSampleScene : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;

 private:
  engine::Routine load_after_delay();
};

}  // namespace game
