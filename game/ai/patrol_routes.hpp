#pragma once
// Sits on an environment root with that environment's patrol routes. When
// the level controller shows the environment, the listed animals take its
// routes, one after another in turn, each starting at a different waypoint,
// before they are released.

#include <cstddef>
#include <vector>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {
class WaypointGroup;
}

namespace game {

class AI;

class PatrolRoutes final : public engine::Behaviour {
 public:
  std::vector<engine::Handle<kit::WaypointGroup>> routes;
  std::vector<engine::Handle<AI>> patrollers;

  const engine::ClassInfo& class_info() const override;

  // Puts `ai` on the route of the k-th patroller: the routes in turn, each
  // later round starting one waypoint further on. False (and `ai` untouched)
  // when there is no route or that route has no waypoints.
  bool assign(AI& ai, std::size_t k) const;

 protected:
  void on_enable() override;
};

}  // namespace game
