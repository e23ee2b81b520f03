#pragma once
// The animals of the level: the templates of the animal spawner. Body sizes
// shape the drawn model and the collider that weapons hit; health and the
// damage of one hit drive the hit handler; speeds, ranges and sounds are for
// the animal's own behaviour.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/content/weapons.hpp"

namespace game {

struct Breed {
  std::string_view name;
  // Body: a box on four legs, metres.
  float body_length = 1.5f;
  float body_height = 0.8f;
  float body_width = 0.5f;
  float leg_height = 0.7f;
  float head_size = 0.35f;
  Rgb color{};
  // Hit handler: hits to kill = health / hit_damage, rounded up.
  float health = 100.f;
  float hit_damage = 50.f;
  // Behaviour.
  float walk_speed = 1.f;        // metres per second
  float run_speed = 6.f;         // metres per second
  float sight_range = 40.f;      // metres
  float hearing_range = 80.f;    // metres at which an unsilenced shot is heard
  float attack_range = 2.5f;     // metres
  float attack_damage = 10.f;    // player hit points per strike
  bool flees = false;            // runs from the player instead of attacking
  std::int32_t faction = 2;      // 2 and 3 are hostile sides
  std::int32_t per_spawner = 2;  // copies placed when the spawner is activated
  // Sounds: clip names of the engine's clip library.
  std::string_view call_sound;
  std::string_view step_sound_1;
  std::string_view step_sound_2;
};

inline constexpr std::array<Breed, 4> kAnimals{{
    {.name = "Deer",
     .body_length = 1.5f,
     .body_height = 0.7f,
     .body_width = 0.45f,
     .leg_height = 0.8f,
     .head_size = 0.3f,
     .color = {.r = 0.55f, .g = 0.38f, .b = 0.22f},
     .health = 60.f,
     .hit_damage = 60.f,
     .walk_speed = 1.2f,
     .run_speed = 9.f,
     .sight_range = 50.f,
     .hearing_range = 100.f,
     .attack_range = 2.f,
     .attack_damage = 5.f,
     .flees = true,
     .faction = 3,
     .per_spawner = 3,
     .call_sound = "deer_bleat",
     .step_sound_1 = "footstep_soft_1",
     .step_sound_2 = "footstep_soft_2"},
    {.name = "Wild Boar",
     .body_length = 1.3f,
     .body_height = 0.6f,
     .body_width = 0.55f,
     .leg_height = 0.35f,
     .head_size = 0.35f,
     .color = {.r = 0.3f, .g = 0.24f, .b = 0.2f},
     .health = 90.f,
     .hit_damage = 45.f,
     .walk_speed = 1.f,
     .run_speed = 7.f,
     .sight_range = 30.f,
     .hearing_range = 70.f,
     .attack_range = 1.8f,
     .attack_damage = 12.f,
     .faction = 2,
     .per_spawner = 2,
     .call_sound = "boar_grunt",
     .step_sound_1 = "footstep_soft_1",
     .step_sound_2 = "footstep_soft_2"},
    {.name = "Wolf",
     .body_length = 1.2f,
     .body_height = 0.5f,
     .body_width = 0.35f,
     .leg_height = 0.55f,
     .head_size = 0.3f,
     .color = {.r = 0.5f, .g = 0.5f, .b = 0.52f},
     .health = 70.f,
     .hit_damage = 35.f,
     .walk_speed = 1.5f,
     .run_speed = 10.f,
     .sight_range = 45.f,
     .hearing_range = 110.f,
     .attack_range = 2.f,
     .attack_damage = 15.f,
     .faction = 2,
     .per_spawner = 2,
     .call_sound = "wolf_howl",
     .step_sound_1 = "footstep_soft_1",
     .step_sound_2 = "footstep_soft_2"},
    {.name = "Brown Bear",
     .body_length = 2.2f,
     .body_height = 1.1f,
     .body_width = 0.9f,
     .leg_height = 0.6f,
     .head_size = 0.5f,
     .color = {.r = 0.36f, .g = 0.22f, .b = 0.12f},
     .health = 240.f,
     .hit_damage = 40.f,
     .walk_speed = 0.9f,
     .run_speed = 8.f,
     .sight_range = 35.f,
     .hearing_range = 90.f,
     .attack_range = 3.f,
     .attack_damage = 30.f,
     .faction = 2,
     .per_spawner = 1,
     .call_sound = "bear_roar",
     .step_sound_1 = "footstep_heavy_1",
     .step_sound_2 = "footstep_heavy_2"},
}};

}  // namespace game
