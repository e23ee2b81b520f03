#pragma once
// The player's hit points, death, aiming flag and use reticle. Sits on the
// player's body object (the object tagged "Player"). The game's hooks are
// plain callbacks that the level scene wires, so the kit never includes the
// game.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/components/raycast_hit.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class WeaponInventory;
struct ViewRay;

class PlayerState final : public engine::Behaviour {
 public:
  float hitPoints = 100.f;
  float maxHitPoints = 100.f;                     // healing stops here
  engine::Handle<engine::SceneObject> weaponObj;  // holds the WeaponInventory (on it or below)
  float useRange = 2.5f;                          // metres from the camera within reach of use
  std::int32_t useMask = -1;                      // layers the use ray tests
  bool zoomed = false;                            // aiming: the "Aim" button is held
  bool rootDetached = false;                      // the body is not parented to a moving root

  // Once, when the hit points reach 0.
  std::function<void()> on_death;
  // After every damage and every heal: hit points over those at start-up.
  std::function<void(float fraction)> on_health_changed;
  // True when the reticle becomes the use reticle (something usable is aimed
  // at within reach), false when it goes back to the aiming reticle.
  std::function<void(bool usable)> on_reticle_pickup;
  // The use action on something usable that is not a pickup (an NPC that
  // answers the use command), with the object the aim test found.
  std::function<void(engine::SceneObject& used)> on_use;

  const engine::ClassInfo& class_info() const override;

  // Both clamp the hit points to [0, maxHitPoints]; negative amounts count as
  // 0. Neither does anything once the player is dead.
  void damage(float hp);
  void heal(float hp);
  // Takes the pickup that the reticle is on, as the "Use" button does.
  void use();

  bool dead() const { return dead_; }
  // The hit points at start-up (or at the first damage or heal before it).
  float start_hit_points() const { return start_hit_points_.value_or(hitPoints); }
  bool use_reticle() const { return use_reticle_; }
  // What the last aim test found usable within reach, or nullptr.
  engine::SceneObject* aimed_usable() const { return aimed_.get(); }
  // The inventory on weaponObj or below it, or nullptr.
  WeaponInventory* inventory() const;

 protected:
  void start() override;
  void update() override;

 private:
  void capture_start();
  void report_health();
  void die();
  void refresh_aim();
  engine::SceneObject* nearest_past_characters(const ViewRay& ray);
  // Whether a usable object's collider is on the ray within reach.
  bool usable_on(const ViewRay& ray);

  std::optional<float> start_hit_points_;
  bool dead_ = false;
  bool use_reticle_ = false;
  engine::Handle<engine::SceneObject> aimed_;
  std::vector<engine::RaycastHit> hits_;  // reused by the aim test
};

}  // namespace kit
