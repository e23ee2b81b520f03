#pragma once
// The saved progress store's keys: their exact text and their default on read.
// Everything in the game that reads or writes progress goes through this one
// table, so a key and its default are written down exactly once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/store/int_store.hpp"

namespace game {

enum class Key {
  Level,                // zero-based level to play next; kill goal = value + 1
  Weapon,               // selected weapon index
  Coins,                // coin balance
  TotalKills,           // kills over all attempts
  Enemykilled,          // kills carried into a level reloaded after a granted video
  Reward,               // latest rewarded video: 0 none/handled, 1 granted, 2 failed
  PreviousEnvironment,  // environment chosen at the latest level start-up
  Sound,                // 1 on, 0 off
  Music,                // 1 on, 0 off
  Privacypolicy,        // 1 accepted
};

struct KeyInfo {
  Key key;
  std::string_view text;
  std::int32_t default_value;
};

inline constexpr std::array<KeyInfo, 10> kKeys{{
    {Key::Level, "Level", 0},
    {Key::Weapon, "weapon", 0},
    {Key::Coins, "Coins", 0},
    {Key::TotalKills, "TotalKills", 0},
    {Key::Enemykilled, "Enemykilled", 0},
    {Key::Reward, "reward", 0},
    {Key::PreviousEnvironment, "PreviousEnvironment", 0},
    {Key::Sound, "Sound", 1},
    {Key::Music, "Music", 1},
    {Key::Privacypolicy, "privacypolicy", 0},
}};

// Per-weapon key families: the prefix followed directly by the decimal index.
inline constexpr std::string_view kAmmoPrefix = "Ammo";
inline constexpr std::int32_t kAmmoDefault = 2;
inline constexpr std::string_view kOwnedPrefix = "weapon";
inline constexpr std::int32_t kOwnedDefault = 0;

constexpr const KeyInfo& key_info(Key k) {
  return kKeys[static_cast<std::size_t>(k)];
}
std::string ammo_key(int weapon);
std::string owned_key(int weapon);

// Reads and writes with the table's defaults.
class Progress {
 public:
  explicit Progress(engine::IntStore& store) : store_(&store) {}

  std::int32_t get(Key k) const;
  void set(Key k, std::int32_t value);
  // The selected weapon when the stored index names one of `count` weapons;
  // else weapon 0, which every player owns, with a log line. A damaged or
  // hand-edited store must not leave the shop unopenable and the level
  // without its start button. Nothing is written.
  std::int32_t selected_weapon(std::size_t count) const;
  std::int32_t ammo(int weapon) const;
  void set_ammo(int weapon, std::int32_t value);
  std::int32_t owned(int weapon) const;
  void set_owned(int weapon, std::int32_t value);

 private:
  engine::IntStore* store_;
};

}  // namespace game
