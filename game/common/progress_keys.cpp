/*
 * Turns keys into store reads and writes, caching nothing. Fixed keys take their text and default
 * from the table, which is indexed by enum value, so its rows must keep the enum's order.
 */
#include "game/common/progress_keys.hpp"

#include "platform/engine/log/log.hpp"

namespace game {

std::string ammo_key(int weapon) {
  return std::string(kAmmoPrefix) + std::to_string(weapon);
}
std::string owned_key(int weapon) {
  // Index 2 gives "weapon2"; the digits keep it apart from the selected weapon's bare "weapon".
  return std::string(kOwnedPrefix) + std::to_string(weapon);
}

std::int32_t Progress::get(Key k) const {
  const KeyInfo& info = key_info(k);
  return store_->get_int(info.text, info.default_value);
}
void Progress::set(Key k, std::int32_t value) {
  store_->set_int(key_info(k).text, value);
}

std::int32_t Progress::selected_weapon(std::size_t count) const {
  const std::int32_t stored = get(Key::Weapon);
  // With a count of 5, a stored 4 is returned, while 5 or -1 is logged and gives 0.
  if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
  engine::log_line("the saved weapon " + std::to_string(stored) + " is not one of the " +
                   std::to_string(count) + " weapons; weapon 0 is used");
  return 0;
}

std::int32_t Progress::ammo(int weapon) const {
  return store_->get_int(ammo_key(weapon), kAmmoDefault);
}
void Progress::set_ammo(int weapon, std::int32_t value) {
  store_->set_int(ammo_key(weapon), value);
}

std::int32_t Progress::owned(int weapon) const {
  return store_->get_int(owned_key(weapon), kOwnedDefault);
}
void Progress::set_owned(int weapon, std::int32_t value) {
  store_->set_int(owned_key(weapon), value);
}

}  // namespace game
