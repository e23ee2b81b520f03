#include "platform/kit/player/weapon_inventory.hpp"

#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/touch/names.hpp"

namespace kit {

const engine::ClassInfo& WeaponInventory::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<WeaponInventory>("WeaponInventory")
          .field("weapons", &WeaponInventory::weapons)
          .field("currentWeapon", &WeaponInventory::currentWeapon)
          .field("switchTime", &WeaponInventory::switchTime)
          .field("offhandThrowActive", &WeaponInventory::offhandThrowActive)
          .op("select", &WeaponInventory::select)
          .build();
  return info;
}

Weapon* WeaponInventory::current() const {
  if (currentWeapon < 0 || static_cast<std::size_t>(currentWeapon) >= weapons.size())
    return nullptr;
  return weapons[static_cast<std::size_t>(currentWeapon)].get();
}

std::int32_t WeaponInventory::first_owned() const {
  for (std::size_t i = 0; i < weapons.size(); ++i)
    if (const Weapon* w = weapons[i].get(); w != nullptr && w->owned)
      return static_cast<std::int32_t>(i);
  return -1;
}

void WeaponInventory::select(std::int32_t i) {
  Weapon& w = *engine::at(weapons, i);
  if (!w.owned || i == currentWeapon) return;
  draw(i);
}

void WeaponInventory::draw(std::int32_t i) {
  // Only the weapon in hand is shown. An object that holds this inventory is
  // never hidden, or the inventory would switch itself off with it.
  for (std::size_t j = 0; j < weapons.size(); ++j) {
    Weapon* w = weapons[j].get();
    if (w == nullptr || transform().is_child_of(w->transform())) continue;
    w->scene_object().set_active(static_cast<std::int32_t>(j) == i);
  }
  currentWeapon = i;
  switchTime = static_cast<float>(world().clock().game_time());
  if (Weapon* w = current()) w->drawn();
}

void WeaponInventory::start() {
  currentWeapon = -1;
  draw(first_owned());
}

void WeaponInventory::update() {
  // Ownership may change after start-up (the level arms the weapon chosen in
  // the menu in its own start): a weapon in hand that is no longer owned gives
  // way to the first owned one.
  const Weapon* in_hand = current();
  if (in_hand == nullptr || !in_hand->owned) {
    const std::int32_t first = first_owned();
    if (first != currentWeapon) draw(first);
  }

  const PlayerState* player = scene_object().get_component_in_parent<PlayerState>();
  if (player != nullptr && player->dead()) return;
  Weapon* w = current();
  if (w == nullptr) return;
  const touch::VirtualInput& in = world().input().touch();
  if (in.button_down(touch::names::reload)) w->reload();
  if (in.button(touch::names::fire)) {
    // A press on an empty magazine reloads instead of clicking.
    if (in.button_down(touch::names::fire) && w->magazine <= 0)
      w->reload();
    else
      w->fire();
  }
  if (in.button_up(touch::names::fire)) w->trigger_released();
}

}  // namespace kit
