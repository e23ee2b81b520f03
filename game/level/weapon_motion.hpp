#pragma once
// Sits on a weapon in the hand and makes its work visible: each shot kicks it
// back and up and recovers, flashes its muzzle (if it has one) and works its
// action (pump, lever or bolt handle); a reload dips and rolls it; the
// crossbow's bolt shows while one is loaded. It watches the kit's weapon on
// the same object, so every way of firing or reloading shows alike.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class WeaponMotion final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> Model;   // moved as a whole; the weapon object stays put
  engine::Handle<engine::SceneObject> Flash;   // muzzle flash, or empty
  engine::Handle<engine::SceneObject> Bolt;    // the crossbow's loaded bolt, or empty
  engine::Handle<engine::SceneObject> Action;  // part that works on a shot, or empty
  float kickBack = 0.05f;                      // metres the model jumps back on a shot
  float kickPitch = 7.f;                       // degrees it jumps up
  float recoverSeconds = 0.25f;
  float flashSeconds = 0.05f;
  float reloadSeconds = 0.7f;
  float actionTravel = 0.f;   // metres the action moves back at its peak (a pump)
  glm::vec3 actionTurn{0.f};  // degrees it turns at its peak (a lever, a bolt handle)

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void update() override;

 private:
  glm::vec3 rest_position_{0.f};
  glm::quat rest_rotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 action_rest_{0.f};
  glm::quat action_rest_rotation_{1.f, 0.f, 0.f, 0.f};
  std::int32_t magazine_ = -1;
  float since_shot_ = 1e3f;    // seconds
  float since_reload_ = 1e3f;  // seconds
};

}  // namespace game
