/*
 * Maps the level's progress values to integer entries in a key-value store. Fixed keys take their
 * text and default from key_info; per-weapon entries build the key from a prefix and the weapon
 * number.
 */
#include "game/level/progress_keys.hpp"

namespace game {

std::string ammo_key(int weapon) {
  return std::string(kAmmoPrefix) + std::to_string(weapon);
}
std::string owned_key(int weapon) {
  return std::string(kOwnedPrefix) + std::to_string(weapon);
}

std::int32_t Progress::get(Key k) const {
  const KeyInfo& info = key_info(k);
  return store_->get_int(info.text, info.default_value);
}
void Progress::set(Key k, std::int32_t value) {
  store_->set_int(key_info(k).text, value);
}

std::int32_t Progress::ammo(int weapon) const {
  // Shares its key builder with set_ammo, so both address the same entry.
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
