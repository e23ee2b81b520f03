/*
 * Keeps a slider's value within its limits and turns a button press into a named operation call
 * through the world.
 */
#include "platform/engine/ui/widgets.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace engine {

void Slider::set_value(float v) {
  // The limits may be given in either order, while std::clamp needs the lower one first.
  const float lo = std::min(min_value, max_value);
  const float hi = std::max(min_value, max_value);
  value_ = std::clamp(v, lo, hi);
}

bool Button::press() {
  if (!interactable || !is_active_and_enabled()) return false;
  Behaviour* b = target.get();
  if (b == nullptr) {
    log_line("button \"" + scene_object().name() + "\" has no target for " + operation);
    return false;
  }
  // An unset argument is passed as 0.
  const bool found = world().call_operation(*b, operation, argument.value_or(0));
  if (!found)
    log_line("button \"" + scene_object().name() + "\": " + std::string(b->class_info().name) +
             " has no operation " + operation);
  return found;
}

}  // namespace engine
