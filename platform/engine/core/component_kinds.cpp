/*
 * Hands out 0 to 63 in order, then -1 from there on.
 */
#include "platform/engine/core/component_kinds.hpp"

namespace engine {

int next_component_kind() {
  static int next = 0;
  return next < kTrackedComponentKinds ? next++ : -1;
}

}  // namespace engine
