#include "game/ai/patrol_routes.hpp"

#include "game/ai/ai.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace game {

const engine::ClassInfo& PatrolRoutes::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<PatrolRoutes>("PatrolRoutes")
                                            .field("routes", &PatrolRoutes::routes)
                                            .field("patrollers", &PatrolRoutes::patrollers)
                                            .build();
  return info;
}

void PatrolRoutes::on_enable() {
  if (routes.empty()) return;
  for (std::size_t i = 0; i < patrollers.size(); ++i) {
    AI* ai = patrollers[i].get();
    kit::WaypointGroup* route = routes[i % routes.size()].get();
    if (ai == nullptr || route == nullptr || route->count() == 0) continue;
    ai->patrolRoute = route;
    // One-based; spread along the loop so that a route's animals do not walk in file.
    ai->firstWaypoint = 1 + static_cast<std::int32_t>((i / routes.size()) % route->count());
  }
}

}  // namespace game
