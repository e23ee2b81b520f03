#pragma once
// The player's movement controller: a kinematic capsule on the terrain.
// Gravity, ground contact, slopes up to a limit, walls slid along, small
// ledges stepped onto, walking, forward-only sprinting, crouching and lying
// prone (standing up only where there is room), single jumps, and leaning out
// sideways with a lean point that stops short of walls.
//
// Sits on the player's body object next to its InputControl. The object's
// position is the body's feet; its yaw gives forward for the move axes.
// Everything counts scaled time: at time scale 0 nothing moves and no state
// changes.
//
// At awake, empty references are filled: the body capsule (a Collider added
// here), the lean point (a child "Lean Point" with a sphere Collider), the
// input (the InputControl on this object) and the main object (the body's
// parent, else the body). The body and the lean point go on playerLayer,
// which the body's own sweeps never test, so the player does not block itself.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class Collider;
}

namespace kit {

class CapsuleMotor;
class InputControl;
struct GroundHit;

class PlayerMovement final : public engine::Behaviour {
 public:
  // ---- Scene references (filled at awake when left empty) ----
  engine::Handle<engine::SceneObject> mainObj;  // the player's root object
  engine::Handle<InputControl> inputControl;
  engine::Handle<engine::Collider> capsule;     // the body capsule, on this object
  engine::Handle<engine::SceneObject> leanPos;  // the lean point, at eye height
  engine::Handle<engine::Collider> leanCol;     // the sphere on the lean point

  // ---- Tuning ----
  std::int32_t playerLayer = 11;    // 0..31: the body and its lean point
  std::int32_t collisionMask = -1;  // layers that block the body (playerLayer never does)
  float walkSpeed = 4.f;            // m/s
  float sprintSpeed = 7.f;          // m/s, forward only
  float crouchSpeed = 2.f;          // m/s
  float proneSpeed = 1.f;           // m/s
  float groundAcceleration = 40.f;  // m/s^2 toward the wanted speed on the ground
  float airAcceleration = 8.f;      // m/s^2 of steering while airborne
  float jumpHeight = 1.f;           // m the feet rise in a jump
  float gravity = 9.81f;            // m/s^2
  float maxFallSpeed = 50.f;        // m/s
  float slopeLimit = 45.f;          // degrees from level: steeper ground is not walked on
  float stepHeight = 0.35f;         // m: ledges up to this are stepped onto, drops snapped to
  float capsuleRadius = 0.35f;      // m
  float standHeight = 1.8f;         // m, capsule end to end
  float crouchHeight = 1.2f;        // m
  float proneHeight = 0.7f;         // m, at least 2 x capsuleRadius
  float standEyeHeight = 1.6f;      // m above the feet
  float crouchEyeHeight = 0.95f;    // m
  float proneEyeHeight = 0.4f;      // m
  float stanceSpeed = 3.f;          // m/s the capsule grows or shrinks between stances
  float camDampSpeed = 0.1f;        // s: smoothing time the camera gives eyeHeight
  float leanDistance = 0.5f;        // m sideways at full lean
  float leanSpeed = 4.f;            // lean amount per second
  float leanColRadius = 0.2f;       // m, the lean collider's sphere

  // ---- State, written every running frame ----
  float capsuleHeight = 1.8f;    // m, the body capsule now
  float eyeHeight = 1.6f;        // m above the feet now
  float leanAmt = 0.f;           // -1 full left .. 1 full right, cut short by walls
  float leanOffset = 0.f;        // m sideways: leanAmt x leanDistance
  float fallingDistance = 0.f;   // m dropped since the highest point of this flight; 0 grounded
  float lastFallDistance = 0.f;  // m, of the last landing
  float dropTime = -16.f;        // game time the player last dropped a carried object
  float inputX = 0.f;            // move input: strafe, + right
  float inputY = 0.f;            // move input: + forward
  glm::vec3 velocity{0.f};       // m/s
  bool grounded = false;
  bool moving = false;    // the body travels sideways faster than a creep
  bool jumping = false;   // from a jump until its landing
  bool swimming = false;  // only inside a water zone
  bool sprintActive = false;
  bool crouched = false;
  bool prone = false;

  // Each landing, with the distance fallen (m).
  std::function<void(float distance)> on_landed;

  const engine::ClassInfo& class_info() const override;

  // Puts the feet at `feet` (facing `yaw` degrees when given) with no speed
  // and a fresh flight: nothing carries over from where the body was. The
  // whole teleport, which also tells the camera rig, is kit::teleport_player.
  void teleport(glm::vec3 feet, const float* yaw = nullptr);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  enum class Stance : std::uint8_t { stand, crouch, prone };
  struct Intent {
    float move_x = 0.f, move_y = 0.f;
    bool sprint = false, jump = false, crouch = false, prone = false;
    bool lean_left = false, lean_right = false;
  };

  Intent read_input();
  std::uint32_t query_mask() const;
  // Stance: returns true when the jump press went to standing up.
  bool update_stance(const Intent& in, const CapsuleMotor& motor, const glm::vec3& feet, float dt);
  bool has_room(const CapsuleMotor& motor, const glm::vec3& feet, float height) const;
  float stance_height(Stance s) const;
  float eye_for(float height) const;
  void fit_capsule_collider();
  std::optional<GroundHit> probe_ground(const CapsuleMotor& motor, const glm::vec3& feet,
                                        float depth) const;
  bool supports(const GroundHit& g, const glm::vec3& from) const;
  // Moves: each returns the new feet.
  glm::vec3 move_grounded(const CapsuleMotor& motor, const glm::vec3& feet, float dt);
  glm::vec3 move_airborne(const CapsuleMotor& motor, const glm::vec3& feet, float dt);
  void take_velocity(const glm::vec3& from, const glm::vec3& to, float dt, bool vertical);
  void leave_ground(float y);
  void land(float y);
  void update_lean(const Intent& in, const CapsuleMotor& motor, const glm::vec3& feet, float dt);
  void place_lean_point(const glm::vec3& feet);
  glm::vec3 flat_forward() const;
  glm::vec3 flat_right() const;

  Stance stance_ = Stance::stand;
  float apex_y_ = 0.f;           // highest feet height of the current flight
  glm::vec3 slope_normal_{0.f};  // of a too-steep slope the body rests on; zero for none
  glm::vec3 last_feet_{0.f};
  bool placed_ = false;  // last_feet_ holds where this controller left the body
};

}  // namespace kit
