#pragma once
// The weapon table, by weapon index. The shop's ring, the level's weapon list and its
// ammunition pickups all use this order, so the order and the prices are fixed; everything
// else is tuning.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Linear RGB, components in [0, 1].
struct Rgb {
  float r = 0.5f;
  float g = 0.5f;
  float b = 0.5f;
};

struct WeaponStats {
  std::string_view name;                 // shown in the shop
  std::string_view short_name;           // fits a small button
  std::int32_t price = 0;                // coins
  float damage = 50.f;                   // hit points taken from an animal per hit
  float range = 150.f;                   // metres at which a hit still counts
  float fire_interval = 1.f;             // seconds between two shots
  std::int32_t magazine = 5;             // rounds before a reload
  float spread = 0.5f;                   // degrees of cone around the aim line, per shot
  std::int32_t pellets = 1;              // projectiles per shot
  bool silenced = false;                 // animals cannot hear its shots
  bool forces_first_person_aim = false;  // aiming switches the camera to first person
  // Display model in the shop: a stock-and-body box with a barrel, metres.
  float body_length = 0.8f;
  float barrel_length = 0.5f;
  float barrel_radius = 0.02f;
  Rgb body_color{};
  Rgb metal_color{.r = 0.25f, .g = 0.26f, .b = 0.28f};
};

inline constexpr std::array<WeaponStats, 5> kWeapons{{
    {.name = "Hunting Rifle",
     .short_name = "Rifle",
     .price = 0,
     .damage = 60.f,
     .range = 200.f,
     .fire_interval = 1.4f,
     .magazine = 5,
     .spread = 0.2f,
     .body_length = 0.75f,
     .barrel_length = 0.55f,
     .body_color = {.r = 0.45f, .g = 0.28f, .b = 0.14f}},
    {.name = "Pump Shotgun",
     .short_name = "Shotgun",
     .price = 500,
     .damage = 14.f,
     .range = 35.f,
     .fire_interval = 0.9f,
     .magazine = 6,
     .spread = 6.f,
     .pellets = 8,
     .body_length = 0.7f,
     .barrel_length = 0.45f,
     .barrel_radius = 0.03f,
     .body_color = {.r = 0.2f, .g = 0.2f, .b = 0.22f}},
    {.name = "Lever-Action Rifle",
     .short_name = "Lever",
     .price = 1500,
     .damage = 45.f,
     .range = 150.f,
     .fire_interval = 0.5f,
     .magazine = 8,
     .spread = 0.4f,
     .body_length = 0.7f,
     .barrel_length = 0.5f,
     .body_color = {.r = 0.6f, .g = 0.38f, .b = 0.18f}},
    {.name = "Sniper Rifle",
     .short_name = "Sniper",
     .price = 3000,
     .damage = 100.f,
     .range = 400.f,
     .fire_interval = 1.8f,
     .magazine = 4,
     .spread = 0.05f,
     .forces_first_person_aim = true,
     .body_length = 0.85f,
     .barrel_length = 0.7f,
     .body_color = {.r = 0.3f, .g = 0.35f, .b = 0.25f}},
    {.name = "Crossbow",
     .short_name = "Crossbow",
     .price = 6000,
     .damage = 90.f,
     .range = 80.f,
     .fire_interval = 2.f,
     .magazine = 1,
     .spread = 0.3f,
     .silenced = true,
     .body_length = 0.6f,
     .barrel_length = 0.3f,
     .barrel_radius = 0.015f,
     .body_color = {.r = 0.35f, .g = 0.22f, .b = 0.12f}},
}};

}  // namespace game
