#include "platform/kit/player/script_hooks.hpp"

#include <vector>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace kit {
namespace {

PlayerState* live_player(engine::World& world) {
  return world.find_object_of_type<PlayerState>();
}

// A shot can only hit a collider that is in the physics world on the object
// itself: the game's hit handler must sit on the very object that holds it.
bool has_hittable_collider(const engine::SceneObject& target) {
  for (const auto& c : target.components())
    if (const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
        collider != nullptr && collider->in_world())
      return true;
  return false;
}

}  // namespace

std::string apply_hits(engine::World& world, engine::SceneObject& target, int n) {
  if (n < 0) return "the number of shots must be 0 or more, not " + std::to_string(n);
  PlayerState* player = live_player(world);
  if (player == nullptr) return "there is no live player";
  WeaponInventory* inventory = player->inventory();
  if (inventory == nullptr) return "the player has no weapon inventory";
  Weapon* weapon = inventory->current();
  if (weapon == nullptr) return "the player has no weapon in hand";
  if (!has_hittable_collider(target))
    return "\"" + target.name() + "\" has no active collider to hit";
  // Removals asked for by a hit (a kill) wait for the end of the frame, so
  // the target and the weapon stay for every shot of this call.
  // A scripted shot lands whole: every pellet of it strikes the target.
  for (int i = 0; i < n; ++i)
    world.guarded(weapon, "hit", [&] { weapon->hit(target, weapon->pellets); });
  return {};
}

std::string damage_player(engine::World& world, float hp) {
  if (!(hp >= 0.f)) return "the damage must be a number of hit points, 0 or more";
  PlayerState* player = live_player(world);
  if (player == nullptr) return "there is no live player";
  world.guarded(player, "damage", [&] { player->damage(hp); });
  return {};
}

}  // namespace kit
