/*
 * Copies the values NPC perception needs out of the player's movement and weapon components, so
 * that perception code can work from plain structs.
 */
#include "platform/kit/npc/player_senses.hpp"

#include "platform/engine/components/collider.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace kit {

PlayerSenses read_player_senses(const PlayerMovement& walker) {
  PlayerSenses s;
  // The handles are resolved to raw pointers here, and any of them may come out null.
  s.capsule = walker.capsule.get();
  s.capsuleHeight = walker.capsuleHeight;
  s.leanPoint = walker.leanPos.get();
  s.leanCollider = walker.leanCol.get();
  s.leanAmount = walker.leanAmt;
  s.dropTime = walker.dropTime;
  s.sprinting = walker.sprintActive;
  s.crouched = walker.crouched;
  s.prone = walker.prone;
  return s;
}

WeaponSenses read_weapon_senses(const Weapon& weapon) {
  // Designated initializers must keep the order in which WeaponSenses declares its fields.
  return {.burstStart = weapon.burstStart, .silenced = weapon.silenced};
}

Weapon* current_weapon(const WeaponInventory& inventory) {
  return inventory.current();
}

}  // namespace kit
