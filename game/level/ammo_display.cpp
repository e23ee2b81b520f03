/*
 * Polls the held weapon each frame and compares its two counts with the pair last written, so that
 * pair must change together with the text; kNothing in it stands for an empty text.
 */
#include "game/level/ammo_display.hpp"

#include <string>

#include "platform/engine/ui/widgets.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game {

const engine::ClassInfo& AmmoDisplay::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<AmmoDisplay>("AmmoDisplay")
                                            .field("inventory", &AmmoDisplay::inventory)
                                            .field("text", &AmmoDisplay::text)
                                            .build();
  return info;
}

void AmmoDisplay::update() {
  engine::Text* out = text.get();
  // Leaves the remembered pair alone, since nothing was written.
  if (out == nullptr) return;
  const kit::WeaponInventory* held = inventory.get();
  const kit::Weapon* weapon = held != nullptr ? held->current() : nullptr;
  if (weapon == nullptr) {
    // The scene builds the text empty; it is emptied again only after a weapon showed.
    if (shown_magazine_ != kNothing) out->set_text("");
    // Forgetting both counts makes a weapon put away at 5 / 20 and drawn again at 5 / 20 differ
    // from the pair, so its text is written again.
    shown_magazine_ = shown_reserve_ = kNothing;
    return;
  }
  // Compares counts, not weapons: a switch between two weapons with equal counts needs no new
  // text.
  if (weapon->magazine == shown_magazine_ && weapon->ammo == shown_reserve_) return;
  shown_magazine_ = weapon->magazine;
  shown_reserve_ = weapon->ammo;
  out->set_text(std::to_string(weapon->magazine) + " / " + std::to_string(weapon->ammo));
}

}  // namespace game
