#pragma once
// The baseline of the chase benchmark: a crowd driven directly, with the navigation world's
// crowd settings and its request spreading (same re-planning rule, same per-frame budget,
// first come first served), but none of the world's bookkeeping. Timing the two side by side
// shows what the world's layer adds.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/nav/nav_crowd_setup.hpp"
#include "platform/engine/nav/nav_mesh.hpp"
#include "platform/engine/nav/nav_world_settings.hpp"

namespace bench_nav {

class BareCrowd {
 public:
  BareCrowd(const engine::NavMesh& mesh, const engine::NavWorldSettings& settings)
      : settings_(settings),
        crowd_(dtAllocCrowd(), dtFreeCrowd),
        query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery) {
    engine::init_crowd(*crowd_, *mesh.raw(), settings.max_agents, settings.max_agent_radius);
    query_->init(mesh.raw(), 2048);
    filter_.setIncludeFlags(engine::kNavWalkableFlag);
  }

  void add(glm::vec3 position, const engine::AgentParams& params) {
    const dtCrowdAgentParams p = engine::crowd_agent_params(params, false);
    agents_.push_back(Agent{crowd_->addAgent(&position.x, &p)});
  }

  // Every agent (or every `step`-th from `first`) is told to head for `target`, as the
  // world's callers would each frame.
  void chase(glm::vec3 target, std::size_t first = 0, std::size_t step = 1) {
    dtPolyRef ref = 0;
    float snapped[3];
    query_->findNearestPoly(&target.x, &settings_.destination_extent.x, &filter_, &ref, snapped);
    if (ref == 0) return;
    const glm::vec3 goal(snapped[0], snapped[1], snapped[2]);
    for (std::size_t i = first; i < agents_.size(); i += step) {
      Agent& a = agents_[i];
      a.ref = ref;
      a.goal = goal;
      if (a.queued) continue;
      const float* at = crowd_->getAgent(a.index)->npos;
      if (!a.planned ||
          engine::needs_replan(a.planned_point, goal, glm::vec3(at[0], at[1], at[2]), settings_)) {
        a.queued = true;
        queue_.push_back(i);
      }
    }
  }

  void update(float dt) {
    for (int budget = settings_.path_requests_per_frame; budget > 0 && !queue_.empty(); --budget) {
      Agent& a = agents_[queue_.front()];
      queue_.pop_front();
      a.queued = false;
      crowd_->requestMoveTarget(a.index, a.ref, &a.goal.x);
      a.planned = true;
      a.planned_point = a.goal;
    }
    crowd_->update(dt, nullptr);
  }

 private:
  struct Agent {
    int index = -1;
    bool planned = false;
    bool queued = false;
    glm::vec3 planned_point{0.0f};
    glm::vec3 goal{0.0f};
    dtPolyRef ref = 0;
  };

  engine::NavWorldSettings settings_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  dtQueryFilter filter_;
  std::vector<Agent> agents_;
  std::deque<std::size_t> queue_;
};

}  // namespace bench_nav
