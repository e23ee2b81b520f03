#pragma once
// The per-agent record of a navigation world. Internal to the world's sources.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/nav/nav_agent.hpp"
#include "platform/engine/nav/nav_world.hpp"

namespace engine {

struct NavWorld::Slot {
  std::uint32_t generation = 1;
  bool alive = false;
  bool enabled = true;
  bool stopped = false;
  bool has_destination = false;
  bool planned = false;  // a path was requested for `planned_point`
  bool queued = false;   // waits in the request queue
  bool arrived = false;
  bool arrived_partial = false;
  bool resting = false;          // inactive in the crowd until woken (nav_world_rest.cpp)
  bool sat_out = false;          // resting all through the last update (with `resting`)
  int crowd_index = -1;          // -1: off the mesh or disabled
  std::uint32_t walking_at = 0;  // position in walking_ while in the crowd
  AgentParams params;
  glm::vec3 position{0.0f};  // authoritative while out of the crowd
  glm::vec3 destination{0.0f};
  std::uint64_t destination_ref = 0;
  glm::vec3 planned_point{0.0f};
  float yaw = 0.0f;
  glm::vec3 stepped_from{0.0f};    // crowd position before the last step ...
  bool stepped_from_kept = false;  // ... when it had no destination then
};

}  // namespace engine
