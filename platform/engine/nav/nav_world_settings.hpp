#pragma once
// Settings of a navigation world and its re-planning rule.

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct NavWorldSettings {
  int max_agents = 2048;          // agents on the mesh at once
  float max_agent_radius = 1.0f;  // m; larger agent radii are clamped to it
  // Half sizes of the box searched for the mesh under an agent that is added, enabled or
  // warped: a little sideways slack and a step's worth up and down.
  glm::vec3 placement_extent{1.0f, 2.0f, 1.0f};
  // Half sizes of the box searched for the mesh nearest a destination.
  glm::vec3 destination_extent{2.0f, 4.0f, 2.0f};
  // New paths handed to the crowd per update. Each costs a short search at once and a place
  // in the crowd's path queue; spreading them keeps a herd that turns together from costing
  // one long frame.
  int path_requests_per_frame = 32;
  // A destination that has moved less than max(replan_distance, replan_ratio x the agent's
  // distance to it) since its path was requested keeps that path: far agents tolerate a
  // target that drifts, near ones follow it closely.
  float replan_distance = 0.5f;  // m
  float replan_ratio = 0.1f;
  // An agent this close (m, along its path) to the end of a complete or partial path has
  // arrived (so has one halted within its radius of the end): its path is dropped and it
  // brakes to a halt.
  float arrival_distance = 0.1f;
  // An agent at rest with nothing moving near it leaves the crowd's step until something
  // comes near or it is changed; its steps would change nothing (see nav_world_rest.cpp).
  bool rest_still_agents = true;
};

// The world's re-planning rule, shared with the benchmark's bare crowd.
inline bool needs_replan(glm::vec3 planned, glm::vec3 wanted, glm::vec3 agent,
                         const NavWorldSettings& s) {
  const float limit = std::max(s.replan_distance, s.replan_ratio * glm::distance(agent, wanted));
  const glm::vec3 moved = wanted - planned;
  return glm::dot(moved, moved) > limit * limit;
}

}  // namespace engine
