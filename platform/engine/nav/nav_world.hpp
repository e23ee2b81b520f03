#pragma once
// Agents walking one navigation mesh: placement, destinations, steering and queries. A
// scene's navigation-agent components drive it; the frame loop calls update once per frame
// with the scaled step. Single-threaded like the rest of the engine.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/nav/nav_agent.hpp"
#include "platform/engine/nav/nav_mesh.hpp"
#include "platform/engine/nav/nav_world_settings.hpp"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavRaycastHit {
  bool blocked = false;    // an edge of the mesh stops the ray before its end
  glm::vec3 point{0.0f};   // where it stops (the end point when not blocked)
  glm::vec3 normal{0.0f};  // of the blocking edge, horizontal; zero when not blocked
  float distance = 0.0f;   // m, along the ground from the start
};

class NavWorld {
 public:
  // A null mesh gives a world in which every agent is off the mesh.
  explicit NavWorld(std::shared_ptr<const NavMesh> mesh, NavWorldSettings settings = {});
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  const NavWorldSettings& settings() const { return settings_; }
  const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

  // Adds an enabled agent, placed on the nearest polygon within the placement box. With no
  // polygon there (or the crowd full) it stays where it is, off the mesh, and never moves.
  // Parameters that are not finite or out of range take their defaults; the radius is
  // clamped to max_agent_radius.
  AgentId add_agent(glm::vec3 position, const AgentParams& params = {});
  // False when the handle is already gone.
  bool remove_agent(AgentId id);
  bool alive(AgentId id) const;
  std::size_t agent_count() const { return live_count_; }
  // Agents left out of the crowd's step while at rest (see NavWorldSettings).
  std::size_t resting_count() const { return resting_count_; }
  // Whether the agent sat out the last update at rest and has not been woken since: its
  // position, heading, velocity and path are what they were before that update.
  bool sat_out(AgentId id) const;

  // Disabling takes the agent out of the crowd and drops its destination; enabling places
  // it anew at its current position, as add_agent does.
  void set_enabled(AgentId id, bool enabled);
  bool enabled(AgentId id) const;
  bool on_mesh(AgentId id) const;

  // Moves the agent at once onto the mesh nearest `point` and drops its destination. False
  // (and nothing changes) when no polygon lies within the placement box. A disabled agent just
  // takes the position, for its next enable.
  bool warp(AgentId id, glm::vec3 point);

  // Heads for the mesh point nearest `point`. False when the agent is not on the mesh or no
  // polygon lies within the destination box; the previous destination then stands.
  bool set_destination(AgentId id, glm::vec3 point);
  std::optional<glm::vec3> destination(AgentId id) const;
  void reset_path(AgentId id);
  // A stopped agent brakes to a halt and keeps its path and destination.
  void set_stopped(AgentId id, bool stopped);
  bool is_stopped(AgentId id) const;

  bool has_path(AgentId id) const;
  bool path_pending(AgentId id) const;
  NavPathStatus path_status(AgentId id) const;
  // Distance (m) along the current path to its end: while only part of the path is known,
  // the rest counts as a straight line; with no path yet, the straight line to the
  // destination; 0 with no destination or once arrived.
  float remaining_distance(AgentId id) const;
  // Reached the end of its last path (which for an unreachable destination is the closest
  // reachable point) and not sent anywhere since: within arrival_distance of it, or halted
  // within its radius of it where the mesh edge holds it off.
  bool arrived(AgentId id) const;

  glm::vec3 position(AgentId id) const;
  glm::vec3 velocity(AgentId id) const;
  // The velocity steering asks for this frame, after avoiding neighbours.
  glm::vec3 desired_velocity(AgentId id) const;
  // Facing in degrees about +Y (0 looks along +Z, 90 along +X), turned toward the heading at
  // the agent's angular speed.
  float yaw(AgentId id) const;
  void set_yaw(AgentId id, float degrees);

  // Setters ignore values that are negative or not finite (a radius must be positive).
  AgentParams params(AgentId id) const;
  void set_speed(AgentId id, float speed);
  void set_acceleration(AgentId id, float acceleration);
  void set_radius(AgentId id, float radius);
  void set_angular_speed(AgentId id, float degrees_per_second);

  // Advances every agent by `dt` seconds of scaled time. A step of 0 (a paused game) or less
  // changes nothing at all.
  void update(float dt);

  // The nearest mesh point within `max_distance` (m) of `point`.
  std::optional<glm::vec3> sample_position(glm::vec3 point, float max_distance) const;
  // Walks a straight line along the mesh from the point under `from` toward `to`; nothing
  // when no polygon lies under `from` within the placement box.
  std::optional<NavRaycastHit> raycast(glm::vec3 from, glm::vec3 to) const;

 private:
  struct Slot;
  struct Resolved {
    std::uint64_t ref = 0;
    glm::vec3 point{0.0f};
  };

  Slot* live(AgentId id);
  const Slot* live(AgentId id) const;
  Resolved nearest(glm::vec3 point, glm::vec3 extent) const;
  Resolved resolve_destination(glm::vec3 point);
  void place(std::uint32_t index, glm::vec3 position);
  void take_off(std::uint32_t index);
  void clear_destination(Slot& slot);
  void queue_request(std::uint32_t index);
  void push_params(Slot& slot);
  void send_requests();
  void after_step(float dt);
  float path_remaining(const Slot& slot) const;
  bool at_path_end(float remaining, float speed_sq, float radius) const;
  // Resting agents (nav_world_rest.cpp).
  std::uint32_t rest_cell(std::int32_t ix, std::int32_t iz) const;
  void wake(Slot& slot);
  void wake_all();
  void wake_near_movers();
  void note_positions(float dt);
  bool at_rest(const Slot& slot) const;
  void rest_still_agents();

  std::shared_ptr<const NavMesh> mesh_;
  NavWorldSettings settings_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> walking_;  // slots in the crowd, for the per-frame pass
  std::deque<std::uint32_t> requests_;
  std::size_t live_count_ = 0;
  // This frame's stepping agents and those at rest, for waking the ones at rest near a
  // stepping one. One side of them (the fewer) is filed by guard cell: its entries
  // rest_order_[k] for k in [rest_starts_[c], rest_starts_[c + 1]) lie in cell c.
  struct Mover {
    float x, z;
    float radius;  // m
    float reach;   // m: its neighbour query's, a grid cell wider where the grid may be full
    std::uint32_t cell;
  };
  struct Sleeper {  // an agent at rest, where it stands
    float x, z;
    float radius;  // m
    std::uint32_t slot;
    std::uint32_t cell;
  };
  std::vector<Sleeper> sleepers_;
  static constexpr std::size_t kRestCells = 4096;
  // The most agents the crowd's proximity grid hands one neighbour query.
  static constexpr std::uint32_t kGridQueryCap = 32;
  std::vector<std::uint16_t> grid_counts_ = std::vector<std::uint16_t>(kRestCells, 0u);
  std::vector<Mover> movers_;
  std::vector<std::uint32_t> rest_starts_ = std::vector<std::uint32_t>(kRestCells + 1, 0u);
  std::vector<std::uint32_t> rest_fill_;
  std::vector<std::uint32_t> rest_order_;
  std::size_t resting_count_ = 0;
  // Destinations looked up lately: a herd chasing one target asks for the same point many
  // times a frame.
  struct Memo {
    glm::vec3 input{0.0f};
    Resolved result;
    bool used = false;
  };
  Memo memo_[4];
  int memo_next_ = 0;
};

}  // namespace engine
