/*
 * Reads the name and unit the alternatives share; the unit comes back as a reference into the
 * event itself.
 */
#include "platform/adsdk/events.hpp"

namespace adsdk {

std::string_view event_name(const Event& event) {
  return std::visit([](const auto& e) { return std::decay_t<decltype(e)>::name; }, event);
}

const std::string& event_unit(const Event& event) {
  return std::visit([](const auto& e) -> const std::string& { return e.unit; }, event);
}

}  // namespace adsdk
