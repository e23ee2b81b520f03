#pragma once
// Put on carcasses: a carcass removes itself 5 s of scaled time after it is
// enabled, so a paused game keeps it until play goes on.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class bodyRemoving final : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 5.f;  // seconds of scaled time

  const engine::ClassInfo& class_info() const override;

  // Reached only by name, through the call scheduled on enable.
  void BodyRemoving();

 protected:
  void on_enable() override;
};

}  // namespace game
