#pragma once
// Crowd configuration shared by the navigation world and the benchmark's bare crowd, so the
// two do the same steering work.

#include "platform/engine/nav/nav_agent.hpp"

class dtCrowd;
class dtNavMesh;
struct dtCrowdAgentParams;

namespace engine {

// Sets up `crowd` over `mesh` with the world's avoidance and filter settings. False when the
// crowd could not allocate its agents.
bool init_crowd(dtCrowd& crowd, const dtNavMesh& mesh, int max_agents, float max_agent_radius);

// Steering parameters for one agent; a stopped agent gets a top speed of 0, so it brakes at
// its acceleration and keeps its path.
dtCrowdAgentParams crowd_agent_params(const AgentParams& params, bool stopped);

}  // namespace engine
