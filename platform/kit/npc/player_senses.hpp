#pragma once
// What an NPC's perception reads of the player: from the movement controller
// the body capsule and its height, the lean point and its collider, the lean
// amount, the drop time and the stance and sprint flags; from the weapon in
// hand the start of its current burst and whether it is silenced.

#include "platform/engine/core/scene_object.hpp"

namespace engine {
class Collider;
}

namespace kit {

class PlayerMovement;
class Weapon;
class WeaponInventory;

struct PlayerSenses {
  engine::Collider* capsule = nullptr;  // the body capsule; nullptr when it has none
  float capsuleHeight = 0.f;            // m, end to end, now
  engine::SceneObject* leanPoint = nullptr;
  engine::Collider* leanCollider = nullptr;
  float leanAmount = 0.f;  // signed; a magnitude above 0.1 means leaning
  float dropTime = -16.f;  // game time the player last dropped a carried object
  bool sprinting = false;
  bool crouched = false;
  bool prone = false;
};

// Valid during the current call only (the pointers are not to be kept).
PlayerSenses read_player_senses(const PlayerMovement& walker);

struct WeaponSenses {
  float burstStart = -16.f;  // game time the current burst's first shot was fired
  bool silenced = false;
};

WeaponSenses read_weapon_senses(const Weapon& weapon);
// The inventory's weapon in hand, or nullptr.
Weapon* current_weapon(const WeaponInventory& inventory);

}  // namespace kit
