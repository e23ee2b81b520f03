#include "platform/kit/movement/player_movement.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/physics/collider_desc.hpp"
#include "platform/kit/movement/capsule_motor.hpp"
#include "platform/kit/movement/input_control.hpp"

namespace kit {
namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
// Below this sideways speed (m/s) the body counts as standing still.
constexpr float kMovingSpeed = 0.1f;
// Ground probes start at least this far up (m) where there is room.
constexpr float kMinProbeLift = 0.05f;
// An airborne body this close (m) above a slope too steep to stand on slides
// along it. The gap kept to a 60 degree slope is already 0.04 straight down.
constexpr float kSlopeReach = 0.1f;
// A body moved by more than this (m) since this controller placed it was
// moved by someone else: a teleport, a carrying platform.
constexpr float kMovedElsewhere = 1e-4f;

glm::vec3 flat(const glm::vec3& v) {
  return {v.x, 0.f, v.z};
}

glm::vec3 flat_unit(const glm::vec3& v, const glm::vec3& fallback) {
  const glm::vec3 f = flat(v);
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : fallback;
}

}  // namespace

const engine::ClassInfo& PlayerMovement::class_info() const {
  using M = PlayerMovement;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<M>("PlayerMovement")
                                            .field("mainObj", &M::mainObj)
                                            .field("inputControl", &M::inputControl)
                                            .field("capsule", &M::capsule)
                                            .field("leanPos", &M::leanPos)
                                            .field("leanCol", &M::leanCol)
                                            .field("playerLayer", &M::playerLayer)
                                            .field("collisionMask", &M::collisionMask)
                                            .field("walkSpeed", &M::walkSpeed)
                                            .field("sprintSpeed", &M::sprintSpeed)
                                            .field("crouchSpeed", &M::crouchSpeed)
                                            .field("proneSpeed", &M::proneSpeed)
                                            .field("groundAcceleration", &M::groundAcceleration)
                                            .field("airAcceleration", &M::airAcceleration)
                                            .field("jumpHeight", &M::jumpHeight)
                                            .field("gravity", &M::gravity)
                                            .field("maxFallSpeed", &M::maxFallSpeed)
                                            .field("slopeLimit", &M::slopeLimit)
                                            .field("stepHeight", &M::stepHeight)
                                            .field("capsuleRadius", &M::capsuleRadius)
                                            .field("standHeight", &M::standHeight)
                                            .field("crouchHeight", &M::crouchHeight)
                                            .field("proneHeight", &M::proneHeight)
                                            .field("standEyeHeight", &M::standEyeHeight)
                                            .field("crouchEyeHeight", &M::crouchEyeHeight)
                                            .field("proneEyeHeight", &M::proneEyeHeight)
                                            .field("stanceSpeed", &M::stanceSpeed)
                                            .field("camDampSpeed", &M::camDampSpeed)
                                            .field("leanDistance", &M::leanDistance)
                                            .field("leanSpeed", &M::leanSpeed)
                                            .field("leanColRadius", &M::leanColRadius)
                                            .field("capsuleHeight", &M::capsuleHeight)
                                            .field("eyeHeight", &M::eyeHeight)
                                            .field("leanAmt", &M::leanAmt)
                                            .field("leanOffset", &M::leanOffset)
                                            .field("fallingDistance", &M::fallingDistance)
                                            .field("lastFallDistance", &M::lastFallDistance)
                                            .field("dropTime", &M::dropTime)
                                            .field("inputX", &M::inputX)
                                            .field("inputY", &M::inputY)
                                            .field("velocity", &M::velocity)
                                            .field("grounded", &M::grounded)
                                            .field("moving", &M::moving)
                                            .field("jumping", &M::jumping)
                                            .field("swimming", &M::swimming)
                                            .field("sprintActive", &M::sprintActive)
                                            .field("crouched", &M::crouched)
                                            .field("prone", &M::prone)
                                            .build();
  return info;
}

void PlayerMovement::awake() {
  engine::SceneObject& body = scene_object();
  const int layer = std::clamp<int>(playerLayer, 0, engine::kLayerCount - 1);
  body.set_layer(layer);
  if (mainObj.empty()) {
    engine::Transform* parent = transform().parent();
    mainObj = parent != nullptr ? &parent->scene_object() : &body;
  }
  if (inputControl.empty()) inputControl = body.get_component<InputControl>();
  capsuleHeight = standHeight;
  eyeHeight = standEyeHeight;
  // Settings go in before the colliders enter the physics world.
  engine::World::BuildScope scope(world());
  if (capsule.empty()) {
    capsule = &body.add_component<engine::Collider>();
    fit_capsule_collider();
  }
  if (leanPos.empty()) {
    engine::SceneObject& point = world().create_object("Lean Point", &transform());
    point.set_layer(layer);
    point.transform().set_local_position(kUp * eyeHeight);
    leanPos = &point;
  }
  if (leanCol.empty()) {
    engine::Collider& sphere = leanPos->add_component<engine::Collider>();
    sphere.shape = engine::SphereShape{leanColRadius};
    leanCol = &sphere;
  }
}

void PlayerMovement::start() {
  fit_capsule_collider();
  const glm::vec3 feet = transform().position();
  apex_y_ = feet.y;
  place_lean_point(feet);
}

std::uint32_t PlayerMovement::query_mask() const {
  const int layer = std::clamp<int>(playerLayer, 0, engine::kLayerCount - 1);
  return static_cast<std::uint32_t>(collisionMask) & ~engine::layer_bit(layer);
}

PlayerMovement::Intent PlayerMovement::read_input() {
  Intent in;
  InputControl* input = inputControl.get();
  if (input == nullptr) return in;
  input->refresh();
  // Axes fed from outside may carry anything; what is not a number is no input.
  in.move_x = std::isfinite(input->moveX) ? std::clamp(input->moveX, -1.f, 1.f) : 0.f;
  in.move_y = std::isfinite(input->moveY) ? std::clamp(input->moveY, -1.f, 1.f) : 0.f;
  in.sprint = input->sprintHold;
  in.jump = input->jumpPress;
  in.crouch = input->crouchPress;
  in.prone = input->pronePress;
  in.lean_left = input->leanLeftHold;
  in.lean_right = input->leanRightHold;
  return in;
}

glm::vec3 PlayerMovement::flat_forward() const {
  return flat_unit(transform().forward(), glm::vec3(0.f, 0.f, 1.f));
}

glm::vec3 PlayerMovement::flat_right() const {
  return flat_unit(transform().right(), glm::vec3(1.f, 0.f, 0.f));
}

void PlayerMovement::update() {
  const float dt = world().clock().dt();
  if (!(dt > 0.f)) return;
  const Intent in = read_input();
  inputX = in.move_x;
  inputY = in.move_y;

  engine::Transform& t = transform();
  const glm::vec3 start_feet = t.position();
  if (!placed_ || glm::length(start_feet - last_feet_) > kMovedElsewhere) apex_y_ = start_feet.y;
  const CapsuleMotor motor(world().system<engine::PhysicsSystem>(), query_mask(), slopeLimit);

  const bool stood_up = update_stance(in, motor, start_feet, dt);

  sprintActive = in.sprint && stance_ == Stance::stand && in.move_y > 0.f &&
                 in.move_y >= std::abs(in.move_x) && (grounded || sprintActive);
  const float speed = stance_ == Stance::prone    ? proneSpeed
                      : stance_ == Stance::crouch ? crouchSpeed
                      : sprintActive              ? sprintSpeed
                                                  : walkSpeed;
  glm::vec3 wish = flat_right() * in.move_x + flat_forward() * in.move_y;
  const float wish_len = glm::length(wish);
  if (wish_len > 1.f) wish /= wish_len;
  // Airborne, only input steers: with none the body keeps its momentum.
  if (grounded || wish_len > 0.f) {
    const float accel = grounded ? groundAcceleration : airAcceleration;
    const glm::vec3 v = engine::math::move_towards(flat(velocity), wish * speed, accel * dt);
    velocity = {v.x, velocity.y, v.z};
  }

  if (grounded && in.jump && !stood_up && stance_ == Stance::stand) {
    velocity.y = std::sqrt(2.f * std::max(gravity, 0.f) * std::max(jumpHeight, 0.f));
    jumping = true;
    leave_ground(start_feet.y);
  }

  const glm::vec3 feet =
      grounded ? move_grounded(motor, start_feet, dt) : move_airborne(motor, start_feet, dt);
  t.set_position(feet);
  last_feet_ = feet;
  placed_ = true;

  moving = glm::length(flat(feet - start_feet)) / dt > kMovingSpeed;
  if (!grounded) {
    apex_y_ = std::max(apex_y_, feet.y);
    fallingDistance = apex_y_ - feet.y;
  }
  update_lean(in, motor, feet, dt);
}

std::optional<GroundHit> PlayerMovement::probe_ground(const CapsuleMotor& motor,
                                                      const glm::vec3& feet, float depth) const {
  // From as high up as there is room for, up to a step: ground the feet have
  // sunk into (placed on a slope, say) is found from above and stood on.
  const CapsuleBody body{capsuleRadius, capsuleHeight};
  const float lift = motor.room_above(feet, body, std::max(stepHeight, kMinProbeLift));
  return motor.ground_below(feet + kUp * lift, body, lift + depth);
}

bool PlayerMovement::supports(const GroundHit& g, const glm::vec3& from) const {
  // A contact higher above where the feet were than a step is a ledge's edge
  // caught by the body's rounded side, not ground to stand on.
  return g.walkable && g.hit.point.y <= from.y + std::max(stepHeight, 0.f) + CapsuleMotor::kSkin;
}

glm::vec3 PlayerMovement::move_grounded(const CapsuleMotor& motor, const glm::vec3& feet,
                                        float dt) {
  const CapsuleBody body{capsuleRadius, capsuleHeight};
  const float step_height = std::max(stepHeight, 0.f);
  const glm::vec3 step = flat(velocity) * dt;
  velocity.y = 0.f;
  // Rise by up to a step, move, and settle back down: small ledges are
  // climbed, and going down slopes and stairs keeps the feet on the ground.
  const float lift = motor.room_above(feet, body, step_height);
  const SlideResult lifted = motor.slide(feet + kUp * lift, body, step, SlideMode::walk);
  if (auto g = motor.ground_below(lifted.feet, body, lift + step_height); g && supports(*g, feet)) {
    if (lifted.blocked) take_velocity(feet, g->feet, dt, false);
    return g->feet;
  }
  // Stepping would have put the feet on steep ground, on an edge out of
  // reach or on nothing: the move without stepping.
  const SlideResult plain = motor.slide(feet, body, step, SlideMode::walk);
  if (plain.blocked) take_velocity(feet, plain.feet, dt, false);
  const auto g = probe_ground(motor, plain.feet, step_height);
  if (g && supports(*g, feet)) return g->feet;
  leave_ground(feet.y);
  return g && g->feet.y > plain.feet.y ? g->feet : plain.feet;
}

glm::vec3 PlayerMovement::move_airborne(const CapsuleMotor& motor, const glm::vec3& feet,
                                        float dt) {
  const CapsuleBody body{capsuleRadius, capsuleHeight};
  // The exact drop for constant gravity over the frame, so that a jump's
  // height does not depend on the frame rate.
  const float g = std::max(gravity, 0.f);
  const float dy = (velocity.y - 0.5f * g * dt) * dt;
  velocity.y = std::max(velocity.y - g * dt, -std::max(maxFallSpeed, 0.f));
  glm::vec3 move = flat(velocity) * dt + kUp * dy;
  // On a slope too steep to stand on the move goes along it, so that the
  // body slides down instead of pressing into it.
  const bool sliding = glm::dot(slope_normal_, slope_normal_) > 0.f;
  if (sliding && glm::dot(move, slope_normal_) < 0.f)
    move -= slope_normal_ * glm::dot(move, slope_normal_);
  const SlideResult r = motor.slide(feet, body, move, SlideMode::air);
  if (sliding)
    velocity = (r.feet - feet) / dt;
  else if (r.blocked)
    take_velocity(feet, r.feet, dt, true);
  slope_normal_ = glm::vec3(0.f);
  const auto ground = probe_ground(motor, r.feet, kSlopeReach);
  if (!ground) return r.feet;
  if (ground->walkable) {
    const bool touching = ground->feet.y >= r.feet.y - 2.f * CapsuleMotor::kSkin;
    if (!touching || velocity.y > 0.f) return r.feet;
    land(ground->feet.y);
    return ground->feet;
  }
  slope_normal_ = ground->normal;
  // Sunk into the steep slope (placed there, say): out of it first.
  return ground->feet.y > r.feet.y ? ground->feet : r.feet;
}

void PlayerMovement::take_velocity(const glm::vec3& from, const glm::vec3& to, float dt,
                                   bool vertical) {
  // What something stopped is lost; a move never gains speed from a contact.
  const glm::vec3 moved = (to - from) / dt;
  const glm::vec3 h = flat(moved);
  const float wanted = glm::length(flat(velocity));
  const float got = glm::length(h);
  const glm::vec3 kept = got > wanted && got > 0.f ? h * (wanted / got) : h;
  velocity.x = kept.x;
  velocity.z = kept.z;
  if (!vertical) return;
  if (velocity.y > 0.f)
    velocity.y = std::min(velocity.y, std::max(moved.y, 0.f));
  else
    velocity.y = std::max(velocity.y, std::min(moved.y, 0.f));
}

void PlayerMovement::leave_ground(float y) {
  grounded = false;
  apex_y_ = y;
  fallingDistance = 0.f;
}

void PlayerMovement::land(float y) {
  grounded = true;
  slope_normal_ = glm::vec3(0.f);
  jumping = false;
  velocity.y = 0.f;
  lastFallDistance = std::max(apex_y_ - y, 0.f);
  fallingDistance = 0.f;
  apex_y_ = y;
  if (on_landed) on_landed(lastFallDistance);
}

}  // namespace kit
