#include "platform/kit/player/player_state.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/kit/player/damageable.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/player/view_ray.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/touch/names.hpp"

namespace kit {
namespace {

constexpr std::string_view kUsableTag = "Usable";

// Things the use action works on: pickups not yet taken, and anything the
// scene tags as usable.
bool usable(const engine::SceneObject& g) {
  if (const Pickup* p = g.get_component<Pickup>(); p != nullptr && !p->taken()) return true;
  return g.tag() == kUsableTag;
}

// Whether the ray meets one of the object's own colliders within reach.
bool on_ray(engine::PhysicsSystem& physics, const engine::SceneObject& g, const ViewRay& ray,
            float reach, std::uint32_t mask) {
  for (const auto& c : g.components())
    if (const auto* collider = dynamic_cast<const engine::Collider*>(c.get()))
      if (physics.raycast_collider(*collider, ray.origin, ray.direction, reach, mask)) return true;
  return false;
}

}  // namespace

const engine::ClassInfo& PlayerState::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<PlayerState>("PlayerState")
                                            .field("hitPoints", &PlayerState::hitPoints)
                                            .field("maxHitPoints", &PlayerState::maxHitPoints)
                                            .field("weaponObj", &PlayerState::weaponObj)
                                            .field("useRange", &PlayerState::useRange)
                                            .field("useMask", &PlayerState::useMask)
                                            .field("zoomed", &PlayerState::zoomed)
                                            .field("rootDetached", &PlayerState::rootDetached)
                                            .op("damage", &PlayerState::damage)
                                            .op("heal", &PlayerState::heal)
                                            .op("use", &PlayerState::use)
                                            .build();
  return info;
}

WeaponInventory* PlayerState::inventory() const {
  const engine::SceneObject* holder = weaponObj.get();
  return holder != nullptr ? holder->get_component_in_children<WeaponInventory>(true) : nullptr;
}

void PlayerState::capture_start() {
  if (!start_hit_points_) start_hit_points_ = hitPoints;
}

void PlayerState::start() {
  capture_start();
}

void PlayerState::damage(float hp) {
  if (dead_) return;
  capture_start();
  hitPoints = std::clamp(hitPoints - std::max(hp, 0.f), 0.f, maxHitPoints);
  report_health();
  if (hitPoints <= 0.f) die();
}

void PlayerState::heal(float hp) {
  if (dead_) return;
  capture_start();
  hitPoints = std::clamp(hitPoints + std::max(hp, 0.f), 0.f, maxHitPoints);
  report_health();
}

void PlayerState::report_health() {
  if (!on_health_changed) return;
  const float start = start_hit_points();
  on_health_changed(start > 0.f ? hitPoints / start : 0.f);
}

void PlayerState::die() {
  dead_ = true;
  zoomed = false;
  if (on_death) on_death();
  // A dead player uses nothing: the use prompt goes away with the aim.
  aimed_.reset();
  if (use_reticle_) {
    use_reticle_ = false;
    if (on_reticle_pickup) on_reticle_pickup(false);
  }
}

// The nearest object on the view ray within reach, passing over the player's
// own body and over characters (anything with health) that are not usable
// themselves, so that an animal standing over a pickup does not hide it.
engine::SceneObject* PlayerState::nearest_past_characters(const ViewRay& ray) {
  world().system<engine::PhysicsSystem>().raycast_all(ray.origin, ray.direction, useRange,
                                                      static_cast<std::uint32_t>(useMask), hits_);
  engine::SceneObject* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit : hits_) {
    // Hits no nearer than the best so far cannot win: the look-ups below are left out for
    // them (in a packed crowd most hits are animals behind the first).
    if (!(hit.distance < best_distance)) continue;
    engine::SceneObject* g = hit.object.get();
    if (g == nullptr || g->transform().is_child_of(transform())) continue;
    if (g->get_component_in_parent<Damageable>() != nullptr && !usable(*g)) continue;
    best_distance = hit.distance, best = g;
  }
  return best;
}

// The aim test below walks every collider on the view ray, and with a crowd of
// animals round the player that is hundreds of them. What it can settle on is a
// usable object's own collider, hit within reach; those few are asked first,
// and on most frames none is on the ray and the walk is left out.
bool PlayerState::usable_on(const ViewRay& ray) {
  auto& physics = world().system<engine::PhysicsSystem>();
  const auto mask = static_cast<std::uint32_t>(useMask);
  for (engine::SceneObject* g : world().objects_tagged(kUsableTag))
    if (on_ray(physics, *g, ray, useRange, mask)) return true;
  // A pickup tagged usable as well (the level's ammunition boxes are) was asked just above.
  if (const PickupList* list = world().find_system<PickupList>())
    for (const Pickup* p : list->pickups()) {
      const engine::SceneObject& g = p->scene_object();
      if (!p->taken() && g.tag() != kUsableTag && on_ray(physics, g, ray, useRange, mask))
        return true;
    }
  return false;
}

void PlayerState::refresh_aim() {
  aimed_.reset();
  if (!dead_) {
    if (const auto ray = main_camera_ray(world()); ray && usable_on(*ray)) {
      if (engine::SceneObject* g = nearest_past_characters(*ray); g != nullptr && usable(*g))
        aimed_ = g;
    }
  }
  const bool on = aimed_.alive();
  if (on == use_reticle_) return;
  use_reticle_ = on;
  if (on_reticle_pickup) on_reticle_pickup(on);
}

void PlayerState::use() {
  engine::SceneObject* g = aimed_.get();
  if (g == nullptr) return;
  if (Pickup* p = g->get_component<Pickup>(); p != nullptr && !p->taken()) return p->take(*this);
  // Something else usable (an NPC that answers the use command).
  if (on_use) on_use(*g);
}

void PlayerState::update() {
  const touch::VirtualInput& in = world().input().touch();
  zoomed = !dead_ && in.button(touch::names::aim);
  refresh_aim();
  if (in.button_down(touch::names::use)) use();
}

}  // namespace kit
