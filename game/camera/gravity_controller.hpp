#pragma once
// A behaviour with no fields and nothing of its own to do: scenes may attach
// it, and attaching it changes nothing.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class GravityController final : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<GravityController>("GravityController").build();
    return info;
  }
};

}  // namespace game
