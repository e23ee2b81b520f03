/*
 * Turns one UI press into a down and an up of the named virtual button.
 */
#include "game/level/touch_button.hpp"

#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& TouchButton::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<TouchButton>("TouchButton")
                                            .field("button", &TouchButton::button)
                                            .op("Press", &TouchButton::Press)
                                            .build();
  return info;
}

void TouchButton::Press() {
  auto& touch = world().input().touch();
  // The press must be fed before the release, both in this call, so the button is never left held.
  touch.set_button(button, true);
  touch.set_button(button, false);
}

}  // namespace game
