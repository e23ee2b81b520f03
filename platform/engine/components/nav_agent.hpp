#pragma once
// A navigation agent on a scene object. While active and enabled it walks the scene's
// navigation mesh as one agent of the NavigationSystem's crowd; the system moves its object
// in the navigation phase (phase 7) by the scaled step, to the agent's place on the mesh
// (plus base_offset), and turns it to its heading. Disabling takes it out of the crowd and
// drops its destination; enabling places it anew, at its object's position, on the mesh
// nearest it. An agent with no mesh under it is off the mesh: it reports on_mesh() false,
// takes no destination and does not move.
//
// Tuning fields are handed to the crowd at the next navigation phase; height only when the
// agent is placed. Moving the object by other means (a teleport, a script) warps the agent
// there at the next navigation phase, keeping its destination; turning the object by other
// means turns the agent, which goes on turning from there.

#include <limits>
#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/component.hpp"
#include "platform/engine/nav/nav_agent.hpp"

namespace engine {

class NavWorld;

class NavAgent final : public Component {
 public:
  float speed = 3.5f;            // m/s, top speed along the path
  float acceleration = 8.0f;     // m/s^2, for speeding up, braking and turning
  float angular_speed = 120.0f;  // deg/s; 0 leaves the object's facing alone
  float radius = 0.5f;           // m, for avoiding other agents and walls
  float height = 2.0f;           // m
  // m along its path short of the end at which the agent comes to rest: it drops its path
  // (and destination) in time to brake there. 0 leaves arrival to the crowd's own small
  // distance.
  float stopping_distance = 0.0f;
  float base_offset = 0.0f;  // m from the mesh surface up to the object's position
  // While set the agent brakes to a halt and keeps its path and destination.
  bool is_stopped = false;
  bool update_rotation = true;  // the object turns toward where the agent walks

  NavAgent() = default;
  // A copy has the settings, not the place in the crowd or the destination.
  NavAgent(const NavAgent& other);
  NavAgent& operator=(const NavAgent&) = delete;
  ~NavAgent() override = default;

  // Heads for the mesh point nearest `point`. False while off the mesh, inactive or with no
  // mesh near the point; the previous destination then stands.
  bool set_destination(const glm::vec3& point);
  // The point last given to set_destination while it stands; nothing once reset, warped by
  // warp(), re-enabled or arrived within stopping_distance.
  std::optional<glm::vec3> destination() const { return destination_; }
  void reset_path();
  // Moves the agent and its object at once onto the mesh nearest `point` and drops the
  // destination. False (and nothing moves) when no mesh lies near or while inactive.
  bool warp(const glm::vec3& point);

  bool on_mesh() const;
  bool has_path() const;
  bool path_pending() const;
  NavPathStatus path_status() const;
  // m along the path to its end (see NavWorld::remaining_distance); 0 without one.
  float remaining_distance() const;
  glm::vec3 velocity() const;
  glm::vec3 desired_velocity() const;
  // Whether it is in the system's crowd (active and enabled).
  bool in_crowd() const { return listed_; }
  // Its id in the current navigation world; empty until the world is built.
  AgentId agent_id() const { return id_; }

  std::unique_ptr<Component> clone() const override;
  const char* kind_name() const override { return "NavAgent"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class NavigationSystem;
  // The built world and this agent's live id in it, or nullptr.
  NavWorld* live_world() const;
  AgentParams params() const;

  AgentId id_;
  bool listed_ = false;
  std::optional<glm::vec3> destination_;
  // What the system last handed over or wrote, to tell its own changes from others'.
  AgentParams pushed_;
  bool pushed_stopped_ = false;
  glm::vec3 written_position_{0.0f};
  float written_yaw_ = 0.0f;
  // Whether the system turns the object to the agent's heading.
  bool turns_object() const { return update_rotation && angular_speed > 0.0f; }
  // What the pass after the step last placed the object with.
  float placed_base_offset_ = 0.0f;
  bool placed_turning_ = false;
  // The object's world rotation when its heading was last worked out, and that heading: the
  // check for a turn by others runs every frame, most objects are not turned in most frames,
  // and the arc tangent is its dearest part. Compared bit for bit, so a reused heading is the
  // one the sum would give; the quiet NaNs never match a first rotation.
  glm::quat yaw_rotation_{
      std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  float yaw_of_rotation_ = 0.0f;
};

}  // namespace engine
