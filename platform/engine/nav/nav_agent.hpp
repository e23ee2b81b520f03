#pragma once
// Agent handles and parameters of the navigation world.

#include <cstdint>

namespace engine {

// Names one agent of one world. The generation changes when a slot is reused, so a handle to
// a removed agent stays recognisably gone. A default handle names no agent.
struct AgentId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(AgentId, AgentId) = default;
};

struct AgentParams {
  float speed = 3.5f;            // m/s, top speed along the path
  float acceleration = 8.0f;     // m/s^2, for speeding up, braking and turning
  float radius = 0.5f;           // m; clamped to the world's max_agent_radius
  float height = 2.0f;           // m, for telling agents on different floors apart
  float angular_speed = 120.0f;  // deg/s at which yaw turns toward the heading; 0 keeps yaw
};

enum class NavPathStatus : std::uint8_t {
  none,      // no destination
  pending,   // a path is being requested or computed; the agent may follow a partial one
  complete,  // the path reaches the destination
  partial,   // the destination cannot be reached; the path ends at the closest reachable point
  failed,    // no path could be found
};

}  // namespace engine
