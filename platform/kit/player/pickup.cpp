/*
 * Keeps a world-wide list of pickups and moves a pickup's rounds into one weapon of the player who
 * takes it. Waking adds the pickup to the list and destruction removes it, so the raw pointers
 * held there do not outlive their objects. Taking checks the inventory first, then changes the
 * reserve, marks the pickup, plays the clip and asks for removal.
 */
#include "platform/kit/player/pickup.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace kit {

const engine::ClassInfo& Pickup::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<Pickup>("Pickup")
                                            .field("weaponIndex", &Pickup::weaponIndex)
                                            .field("amount", &Pickup::amount)
                                            .build();
  return info;
}

void Pickup::awake() {
  world().system<PickupList>().pickups_.push_back(this);
}

void Pickup::on_destroy() {
  if (PickupList* list = world().find_system<PickupList>()) std::erase(list->pickups_, this);
}

void Pickup::take(PlayerState& player) {
  if (taken_) return;
  WeaponInventory* inventory = player.inventory();
  // Thrown before anything changes: the pickup stays untaken and can be tried again.
  if (inventory == nullptr) throw engine::MissingReference("the player has no weapon inventory");
  Weapon& weapon = *engine::at(inventory->weapons, weaponIndex);
  // Held within the 32-bit range: a reserve stored at the limit stays there instead of
  // turning negative, as the level's end keeps it.
  weapon.ammo = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{weapon.ammo} + amount, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
  // Marked only after the rounds are added, and needed because the object can still be found until
  // its removal happens.
  taken_ = true;
  if (takeClip != nullptr)
    if (auto* source = player.scene_object().get_component<engine::AudioSourceComponent>())
      source->play_one_shot(takeClip);
  world().destroy(scene_object());
}

}  // namespace kit
