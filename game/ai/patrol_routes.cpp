/*
 * Deals routes and starting waypoints by index, both to the listed patrollers on enable and to
 * callers that bring an index of their own.
 */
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

bool PatrolRoutes::assign(AI& ai, std::size_t k) const {
  if (routes.empty()) return false;
  kit::WaypointGroup* route = routes[k % routes.size()].get();
  // The count must be known to be above zero here, since it divides below.
  if (route == nullptr || route->count() == 0) return false;
  // With 3 routes of 4 waypoints, k = 7 takes route 1 and, in round 7 / 3 = 2, starts at waypoint
  // 3.
  ai.patrolRoute = route;
  // One-based; spread along the loop so that a route's animals do not walk in file.
  ai.firstWaypoint = 1 + static_cast<std::int32_t>((k / routes.size()) % route->count());
  return true;
}

void PatrolRoutes::on_enable() {
  // An empty handle still uses up its index, so the other patrollers keep their places.
  for (std::size_t i = 0; i < patrollers.size(); ++i)
    if (AI* ai = patrollers[i].get()) assign(*ai, i);
}

}  // namespace game
