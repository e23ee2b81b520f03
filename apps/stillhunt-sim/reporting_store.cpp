/*
 * Passes reads straight through and calls the observer after a write has gone to the inner store.
 */
#include "apps/stillhunt-sim/reporting_store.hpp"

namespace sim {

std::int32_t ReportingStore::get_int(std::string_view key, std::int32_t default_value) const {
  return inner_.get_int(key, default_value);
}

void ReportingStore::set_int(std::string_view key, std::int32_t value) {
  inner_.set_int(key, value);
  if (observer_) observer_(key, value);
}

}  // namespace sim
