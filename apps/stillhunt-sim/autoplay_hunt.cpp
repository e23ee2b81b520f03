#include "apps/stillhunt-sim/autoplay_hunt.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "apps/stillhunt-sim/autoplay.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "game/ai/ai.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/game_controller.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/angles.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/view_ray.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/touch/names.hpp"

namespace sim {
namespace {

constexpr float kTurnRate = 360.f;  // degrees per second: a quick thumb on the look area
constexpr float kMaxPitch = 80.f;   // degrees up or down
constexpr float kWalkSpeed = 4.f;   // m/s, when the bot moves a rig that has no controller
// Horizontal metres from a pickup at which the bot stops and looks down at
// it: the use ray (2.5 m from the eye, 1.6 m up) then reaches its box.
constexpr float kPickupStop = 1.f;
// Nearer than this the pickup lies beyond the view's pitch limit, right under
// the eye, and the bot backs off before it looks down.
constexpr float kPickupNear = 0.5f;
// Shots go when the view is this close to the aim point: a fraction of the
// angle that a 0.3 m half-width animal covers, so the weapon's spread decides.
constexpr float kAimFraction = 0.5f;
constexpr float kTargetHalfWidth = 0.3f;  // metres
// A weapon reaches a target that stands at most this share of its range away.
constexpr float kRangeShare = 0.9f;
// Frames between two taps, so that a tap's down and up (two frames) land first.
constexpr std::uint64_t kTapGap = 3;
constexpr float kGroundProbe = 200.f;  // metres above the rig where the ground ray starts
// A walk that gains less than this many metres in this many seconds is
// blocked; the bot then steps aside, across the way, for a while.
constexpr float kHeadway = 0.5f;
constexpr double kHeadwaySeconds = 1.0;
constexpr double kDetourSeconds = 1.5;
// Metres (horizontal, from the feet) within which a live animal blocks the way.
constexpr float kInTheWay = 3.f;
// An animal after the player within this many metres comes before pickups.
constexpr float kThreatNear = 30.f;

// The centre of an object's collider, or its position without one.
glm::vec3 aim_point(const engine::SceneObject& g) {
  if (const auto* c = g.get_component<engine::Collider>())
    return g.transform().transform_point(c->center);
  return g.transform().position();
}

using engine::math::pitch_of;
using engine::math::yaw_of;

glm::vec3 flat(glm::vec3 v) {
  return {v.x, 0.f, v.z};
}

}  // namespace

std::optional<std::size_t> choose_target(glm::vec3 eye, std::span<const TargetView> animals) {
  // Best of each kind, in the order they are preferred.
  enum { kSeenThreat, kSeen, kThreat, kAny, kKinds };
  std::optional<std::size_t> best[kKinds];
  float best_d[kKinds];
  std::fill(std::begin(best_d), std::end(best_d), std::numeric_limits<float>::infinity());
  const auto offer = [&](int kind, std::size_t i, float d) {
    if (d < best_d[kind]) best_d[kind] = d, best[kind] = i;
  };
  for (std::size_t i = 0; i < animals.size(); ++i) {
    const TargetView& a = animals[i];
    if (!a.alive) continue;
    const float d = glm::distance(eye, a.position);
    offer(kAny, i, d);
    if (a.visible) offer(kSeen, i, d);
    if (a.threat) offer(kThreat, i, d);
    if (a.threat && a.visible) offer(kSeenThreat, i, d);
  }
  for (const auto& pick : best)
    if (pick) return pick;
  return std::nullopt;
}

bool Hunter::threatens(const engine::SceneObject& animal) const {
  const game::AI* ai = animal.get_component<game::AI>();
  const engine::SceneObject* rig = rig_.get();
  if (ai == nullptr || rig == nullptr || !ai->is_active_and_enabled()) return false;
  const engine::SceneObject* target = ai->target.get();
  if (target == nullptr || !target->transform().is_child_of(rig->transform())) return false;
  return ai->targetVisible || ai->heardPlayer || ai->huntPlayer;
}

bool Hunter::threat_near(const kit::PlayerState& player) const {
  const glm::vec3 feet = player.transform().position();
  for (engine::Behaviour* b : s_.world().behaviours_of("Ai_Damaged")) {
    const auto* animal = static_cast<const game::Ai_Damaged*>(b);
    if (!animal->is_active_and_enabled() || !(animal->My_Health > 0.f)) continue;
    if (glm::distance(b->transform().position(), feet) < kThreatNear &&
        threatens(b->scene_object()))
      return true;
  }
  return false;
}

void Hunter::begin(game::GameController& controller) {
  rig_.reset();
  pivot_.reset();
  has_movement_ = false;
  fire_held_ = false;
  move_ = 0.f;
  if (controller.playerpos.empty()) return;
  engine::SceneObject* rig = controller.playerpos.front().get();
  if (rig == nullptr) return;
  rig_ = rig;
  engine::World& w = s_.world();
  if (const engine::Camera* camera = w.system<engine::RenderState>().main_camera())
    if (engine::Transform* p = camera->transform().parent()) pivot_ = &p->scene_object();
  for (engine::Behaviour* b : w.behaviours_of("PlayerMovement"))
    if (b->transform().is_child_of(rig->transform())) has_movement_ = true;
  const glm::vec3 forward =
      pivot_.alive() ? pivot_->transform().forward() : rig->transform().forward();
  yaw_ = yaw_of(forward);
  pitch_ = pitch_of(forward);
}

glm::vec3 Hunter::eye() const {
  if (const engine::SceneObject* p = pivot_.get()) return p->transform().position();
  if (const engine::SceneObject* r = rig_.get()) return r->transform().position();
  return glm::vec3(0.f);
}

void Hunter::release() {
  hold_fire(false);
  set_move(0.f);
}

void Hunter::hold_fire(bool held) {
  if (held == fire_held_) return;
  fire_held_ = held;
  s_.feed_button(touch::names::fire, held);
}

void Hunter::set_move(float forward) {
  if (forward == move_) return;
  move_ = forward;
  if (has_movement_) s_.feed_axis(touch::names::vertical, forward);
}

void Hunter::apply_view() {
  if (engine::SceneObject* r = rig_.get())
    r->transform().set_rotation(engine::math::from_euler(0.f, yaw_, 0.f));
  if (engine::SceneObject* p = pivot_.get())
    p->transform().set_rotation(engine::math::from_euler(pitch_, yaw_, 0.f));
}

float Hunter::look_at(glm::vec3 point) {
  const glm::vec3 d = point - eye();
  if (glm::dot(d, d) < 1e-6f) return 0.f;
  const float step = kTurnRate * s_.world().clock().unscaled_dt();
  const float want_yaw = yaw_of(d), want_pitch = std::clamp(pitch_of(d), -kMaxPitch, kMaxPitch);
  yaw_ = engine::math::move_towards_angle(yaw_, want_yaw, step);
  pitch_ = engine::math::move_towards_angle(pitch_, want_pitch, step);
  apply_view();
  return std::max(std::abs(engine::math::delta_angle(yaw_, want_yaw)),
                  std::abs(engine::math::delta_angle(pitch_, want_pitch)));
}

void Hunter::act(game::GameController& controller) {
  engine::SceneObject* rig = rig_.get();
  kit::PlayerState* player = rig != nullptr ? rig->get_component<kit::PlayerState>() : nullptr;
  if (player == nullptr || player->dead()) return release();
  kit::WeaponInventory* inventory = player->inventory();
  kit::Weapon* weapon = inventory != nullptr ? inventory->current() : nullptr;
  if (weapon == nullptr) return release();

  const std::uint64_t now = s_.frame();
  if (weapon->magazine <= 0 && weapon->ammo > 0) {
    release();
    if (now >= last_tap_frame_ + kTapGap) {
      s_.tap_button(touch::names::reload);
      last_tap_frame_ = now;
    }
    return;
  }
  // An animal within arm's reach is in the way of any walk, and one coming
  // for the player is dealt with before anything else: shot first.
  if (weapon->magazine > 0 &&
      (animal_within(player->transform().position(), kInTheWay) || threat_near(*player)))
    return hunt(*player);
  // The spawner puts out the next pickup a fixed time after the last one
  // appeared, so one taken at once keeps the supply coming soonest.
  if (engine::SceneObject* pickup = nearest_pickup(*player)) return take_pickup(*player, *pickup);
  if (weapon->magazine > 0) return hunt(*player);
  // Nothing left to fire and nothing out: wait by the spawner.
  hold_fire(false);
  if (const engine::SceneObject* spawner = controller.ammospawner.get())
    walk_toward(*player, spawner->transform().position(), kPickupStop);
  else
    set_move(0.f);
}

bool Hunter::sees(kit::PlayerState& player, glm::vec3 from, const engine::SceneObject& target,
                  glm::vec3 point, float range) {
  const glm::vec3 d = point - from;
  const float distance = glm::length(d);
  if (distance < 1e-3f || distance > range) return false;
  kit::Weapon* weapon = player.inventory()->current();
  const auto hit =
      kit::first_hit(s_.world(), kit::ViewRay{from, d / distance}, distance + 1.f,
                     static_cast<std::uint32_t>(weapon->hitMask), &player.transform(), scratch_);
  const engine::Transform* struck = hit ? hit->transform() : nullptr;
  return struck != nullptr && struck->is_child_of(target.transform());
}

void Hunter::hunt(kit::PlayerState& player) {
  const kit::Weapon& weapon = *player.inventory()->current();
  const glm::vec3 from = eye();
  std::vector<TargetView> views;
  std::vector<engine::SceneObject*> objects;
  for (engine::Behaviour* b : s_.world().behaviours_of("Ai_Damaged")) {
    const auto* animal = static_cast<const game::Ai_Damaged*>(b);
    if (!animal->is_active_and_enabled() || !(animal->My_Health > 0.f)) continue;
    engine::SceneObject& g = b->scene_object();
    const glm::vec3 point = aim_point(g);
    views.push_back(
        {point, true, sees(player, from, g, point, kRangeShare * weapon.range), threatens(g)});
    objects.push_back(&g);
  }
  const auto pick = choose_target(from, views);
  if (!pick) return release();  // none out yet: wait where we stand
  const TargetView& target = views[*pick];
  if (!target.visible) {
    hold_fire(false);
    return walk_toward(player, target.position, 0.f);
  }
  set_move(0.f);
  const float distance = glm::distance(from, target.position);
  const float tolerance = kAimFraction * glm::degrees(std::atan2(kTargetHalfWidth, distance));
  hold_fire(look_at(target.position) <= tolerance);
}

bool Hunter::animal_within(glm::vec3 feet, float metres) {
  for (engine::Behaviour* b : s_.world().behaviours_of("Ai_Damaged")) {
    const auto* animal = static_cast<const game::Ai_Damaged*>(b);
    if (!animal->is_active_and_enabled() || !(animal->My_Health > 0.f)) continue;
    if (glm::length(flat(b->transform().position() - feet)) <= metres) return true;
  }
  return false;
}

engine::SceneObject* Hunter::nearest_pickup(const kit::PlayerState& player) {
  const glm::vec3 feet = player.transform().position();
  engine::SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (engine::Behaviour* b : s_.world().behaviours_of("Pickup")) {
    const auto* pickup = static_cast<const kit::Pickup*>(b);
    if (!pickup->is_active_and_enabled() || pickup->taken()) continue;
    const float d = glm::length(flat(b->transform().position() - feet));
    if (d < best) best = d, nearest = &b->scene_object();
  }
  return nearest;
}

void Hunter::take_pickup(kit::PlayerState& player, engine::SceneObject& pickup) {
  hold_fire(false);
  const glm::vec3 at = aim_point(pickup);
  const glm::vec3 away = flat(player.transform().position() - at);
  const float distance = glm::length(away);
  if (distance > kPickupStop) return walk_toward(player, at, kPickupStop);
  if (distance < kPickupNear) {
    // Walk backwards, still facing it.
    look_at(at);
    set_move(-1.f);
    if (!has_movement_) {
      const glm::vec3 back =
          distance > 1e-3f ? away / distance : -flat(player.transform().forward());
      step_rig(player, back, kPickupNear - distance);
    }
    return;
  }
  set_move(0.f);
  look_at(at);
  const std::uint64_t now = s_.frame();
  if (player.aimed_usable() == &pickup && now >= last_tap_frame_ + kTapGap) {
    s_.tap_button(touch::names::use);
    last_tap_frame_ = now;
  }
}

void Hunter::walk_toward(kit::PlayerState& player, glm::vec3 goal, float stop_at) {
  const glm::vec3 feet = player.transform().position();
  glm::vec3 ahead = flat(goal - feet);
  const float distance = glm::length(ahead);
  const double now = s_.world().clock().unscaled_time();
  if (move_ == 0.f || glm::length(flat(feet - headway_at_)) >= kHeadway) {
    headway_at_ = feet;
    headway_time_ = now;
  } else if (now - headway_time_ > kHeadwaySeconds && now >= detour_until_) {
    detour_until_ = now + kDetourSeconds;
    detour_side_ = -detour_side_;
    headway_time_ = now + kDetourSeconds;
  }
  if (now < detour_until_) ahead = detour_side_ * glm::vec3(-ahead.z, 0.f, ahead.x);
  // Walk looking level along the way, as a player scanning for game would.
  look_at(eye() + ahead);
  if (distance <= stop_at) return set_move(0.f);
  set_move(1.f);
  if (!has_movement_) step_rig(player, ahead / distance, distance - stop_at);
}

// Without a movement controller the rig is carried along at walking pace and
// set on the ground under it (the highest terrain there; props are walked through).
void Hunter::step_rig(kit::PlayerState& player, glm::vec3 toward, float distance) {
  engine::World& w = s_.world();
  const float stride =
      std::min(distance, kWalkSpeed * w.clock().unscaled_dt() * w.clock().time_scale());
  engine::Transform& t = player.transform();
  glm::vec3 p = t.position() + toward * stride;
  const glm::vec3 top{p.x, p.y + kGroundProbe, p.z};
  w.system<engine::PhysicsSystem>().raycast_all(top, {0.f, -1.f, 0.f}, 2.f * kGroundProbe, ~0u,
                                                scratch_);
  float ground = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit : scratch_) {
    const engine::Collider* c = hit.collider.get();
    if (c != nullptr && std::holds_alternative<engine::HeightfieldShape>(c->shape))
      ground = std::min(ground, hit.distance);
  }
  if (std::isfinite(ground)) p.y = top.y - ground;
  t.set_position(p);
}

}  // namespace sim
