#pragma once
// The bot's hands and eyes in the level while play runs: each frame, before
// the frame runs, it picks what to do (shoot the nearest animal in sight,
// walk toward one out of sight, reload, fetch ammunition), turns the view and
// sets the touch buttons and axes for that frame. Ammunition comes first: a
// pickup that is out is taken before the hunt goes on.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/components/raycast_hit.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {
class GameController;
}
namespace kit {
class PlayerState;
}

namespace sim {

class Session;

class Hunter {
 public:
  explicit Hunter(Session& session) : s_(session) {}

  // Takes up the view where the placement left it; called once play has begun.
  void begin(game::GameController& controller);
  // This frame's decisions; the frame runs after it.
  void act(game::GameController& controller);
  // Lets go of the fire button and the move axis.
  void release();

 private:
  void hunt(kit::PlayerState& player);
  engine::SceneObject* nearest_pickup(const kit::PlayerState& player);
  bool animal_within(glm::vec3 feet, float metres);
  void take_pickup(kit::PlayerState& player, engine::SceneObject& pickup);
  // Turns toward a point and walks until it is `stop_at` metres away (horizontally).
  void walk_toward(kit::PlayerState& player, glm::vec3 goal, float stop_at);
  // Turns the view toward a point, at most the turn rate this frame; returns
  // the angle in degrees left between the view and the point.
  float look_at(glm::vec3 point);
  void apply_view();
  void hold_fire(bool held);
  void set_move(float forward);
  void step_rig(kit::PlayerState& player, glm::vec3 toward, float distance);
  bool sees(kit::PlayerState& player, glm::vec3 eye, const engine::SceneObject& target,
            glm::vec3 point, float range);
  glm::vec3 eye() const;
  // The animal has the player as its target and is onto it.
  bool threatens(const engine::SceneObject& animal) const;
  bool threat_near(const kit::PlayerState& player) const;

  Session& s_;
  engine::Handle<engine::SceneObject> rig_;    // the player's body object, turned by yaw
  engine::Handle<engine::SceneObject> pivot_;  // the main camera's parent, turned by pitch
  bool has_movement_ = false;                  // the rig walks by the move axes
  float yaw_ = 0.f;                            // degrees about Y, 0 along +Z
  float pitch_ = 0.f;                          // degrees about X, + looks down
  bool fire_held_ = false;
  float move_ = 0.f;
  std::uint64_t last_tap_frame_ = 0;  // Reload and Use taps wait for the previous one to land
  // Walking into a tree or a rock: where the walk last made headway, when,
  // and a side step (left or right of the way, alternately) until a time.
  glm::vec3 headway_at_{0.f};
  double headway_time_ = 0.0;  // unscaled seconds
  double detour_until_ = 0.0;  // unscaled seconds
  float detour_side_ = 1.f;
  std::vector<engine::RaycastHit> scratch_;
};

}  // namespace sim
