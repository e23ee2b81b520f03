#include "platform/engine/nav/nav_crowd_setup.hpp"

#include <DetourCrowd.h>

#include "platform/engine/nav/nav_mesh.hpp"

namespace engine {

bool init_crowd(dtCrowd& crowd, const dtNavMesh& mesh, int max_agents, float max_agent_radius) {
  // The crowd only reads the mesh; its set-up merely takes a mutable pointer.
  if (!crowd.init(max_agents, max_agent_radius, const_cast<dtNavMesh*>(&mesh))) return false;
  crowd.getEditableFilter(0)->setIncludeFlags(kNavWalkableFlag);
  // Coarse velocity sampling (5 directions, 2 rings, 1 refinement): about a sixth of the
  // default samples, which keeps a thousand agents inside the frame budget and still steers
  // herds around each other.
  dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd.setObstacleAvoidanceParams(0, &avoidance);
  return true;
}

dtCrowdAgentParams crowd_agent_params(const AgentParams& params, bool stopped) {
  dtCrowdAgentParams p{};
  p.radius = params.radius;
  p.height = params.height;
  p.maxAcceleration = params.acceleration;
  p.maxSpeed = stopped ? 0.0f : params.speed;
  // Neighbours and walls within 5 radii take part in steering: at animal speeds that is
  // half a second ahead, and every extra radius costs a thousand agents about a twentieth
  // more frame time in neighbour and wall queries.
  p.collisionQueryRange = params.radius * 5.0f;
  p.pathOptimizationRange = params.radius * 30.0f;
  p.separationWeight = 2.0f;
  // No per-frame visibility shortcut along the path: its ray cast was a sixth of a large
  // herd's frame, and the straight path over the corridor plus the periodic topology pass
  // already walk near-shortest lines on open ground.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
  // Avoidance picks the safest velocity within the agent's desired speed, which is its top
  // speed. A stopped agent's is zero (and its desired velocity, separation included, is
  // clamped to zero), so every sample is the zero velocity, which it would take without
  // avoidance too: it is left out and the step stays the same. An animal standing to strike
  // keeps its destination, so this is most of a packed crowd. Others still steer around it.
  if (p.maxSpeed > 0.0f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

}  // namespace engine
