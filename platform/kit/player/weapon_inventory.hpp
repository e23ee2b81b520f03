#pragma once
// The weapons the player carries and the one in hand. Sits on the weapon
// object (the player state's weaponObj). Reads the fire and reload buttons and
// works the current weapon.

#include <cstdint>
#include <vector>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/player/weapon.hpp"

namespace kit {

class WeaponInventory final : public engine::Behaviour {
 public:
  std::vector<engine::Handle<Weapon>> weapons;  // by weapon index
  std::int32_t currentWeapon = -1;              // index into weapons; -1 while none is in hand
  float switchTime = Weapon::kLongAgo;          // game time of the last draw
  // No off-hand throws exist in this kit; the flag is read by the camera rig
  // and stays false.
  bool offhandThrowActive = false;

  const engine::ClassInfo& class_info() const override;

  // The weapon in hand, or nullptr.
  Weapon* current() const;
  // Draws weapon i if it is owned and not already in hand; others ignore the
  // call. An index past the list ends the operation.
  void select(std::int32_t i);
  // The first owned weapon's index, or -1.
  std::int32_t first_owned() const;

 protected:
  void start() override;
  void update() override;

 private:
  void draw(std::int32_t i);
};

}  // namespace kit
