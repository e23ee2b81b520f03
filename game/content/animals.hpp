#pragma once
// The animals of the level: the templates of the animal spawner, and the
// player's hunting dog. Body sizes shape the drawn model and the collider
// that weapons hit; health and the damage of one hit drive the hit handler;
// the rest tunes the animal agent, which runs the same behaviour for every
// breed. Sounds are clip names of the engine's clip library.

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
  // Agent.
  float walk_speed = 1.f;          // m/s
  float run_speed = 6.f;           // m/s
  float attack_range = 30.f;       // m: sight and pursuit (six times that for 6 s after a hit)
  float listen_range = 30.f;       // m: hears an unsilenced shot within this
  float shoot_range = 2.2f;        // m: stops and strikes within this
  float eye_height = 0.8f;         // m above its feet
  float delay_shoot_time = 0.35f;  // s from the start of a strike to the blow
  float shot_duration = 0.2f;      // s: least recovery after a blow (plus up to 0.75 s)
  float walk_step_time = 0.6f;     // s between footsteps
  float run_step_time = 0.3f;
  // Strike (the attack component).
  float strike_range = 3.f;      // m from its position to the target's
  float strike_damage = 10.f;    // hit points one blow takes
  std::int32_t faction = 2;      // 1 the player's side; 2 and 3 hostile sides
  std::int32_t per_spawner = 2;  // copies placed when the spawner is activated
  // Sounds.
  std::string_view step_sound_1;
  std::string_view step_sound_2;
  std::string_view alert_sound;
  std::string_view taunt_sound;
};

// Every hostile breed is on one side: animals do not hunt one another, and
// only the player and the dog make kills.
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
     .run_speed = 7.f,
     .attack_range = 25.f,
     .listen_range = 30.f,
     .shoot_range = 2.f,
     .eye_height = 1.4f,
     .walk_step_time = 0.55f,
     .run_step_time = 0.28f,
     .strike_range = 2.8f,
     .strike_damage = 3.f,
     .per_spawner = 3,
     .step_sound_1 = "footstep_deer_1",
     .step_sound_2 = "footstep_deer_2",
     .alert_sound = "deer_bleat",
     .taunt_sound = "deer_snort"},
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
     .run_speed = 6.5f,
     .attack_range = 20.f,
     .listen_range = 30.f,
     .shoot_range = 1.8f,
     .eye_height = 0.6f,
     .walk_step_time = 0.5f,
     .run_step_time = 0.25f,
     .strike_range = 2.6f,
     .strike_damage = 6.f,
     .per_spawner = 2,
     .step_sound_1 = "footstep_boar_1",
     .step_sound_2 = "footstep_boar_2",
     .alert_sound = "boar_grunt",
     .taunt_sound = "boar_squeal"},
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
     .run_speed = 8.f,
     .attack_range = 28.f,
     .listen_range = 35.f,
     .shoot_range = 2.f,
     .eye_height = 0.8f,
     .delay_shoot_time = 0.3f,
     .walk_step_time = 0.45f,
     .run_step_time = 0.22f,
     .strike_range = 2.8f,
     .strike_damage = 6.f,
     .per_spawner = 2,
     .step_sound_1 = "footstep_wolf_1",
     .step_sound_2 = "footstep_wolf_2",
     .alert_sound = "wolf_howl",
     .taunt_sound = "wolf_snarl"},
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
     .run_speed = 6.f,
     .attack_range = 22.f,
     .listen_range = 30.f,
     .shoot_range = 2.6f,
     .eye_height = 1.3f,
     .delay_shoot_time = 0.45f,
     .shot_duration = 0.4f,
     .walk_step_time = 0.8f,
     .run_step_time = 0.35f,
     .strike_range = 3.4f,
     .strike_damage = 12.f,
     .per_spawner = 1,
     .step_sound_1 = "footstep_bear_1",
     .step_sound_2 = "footstep_bear_2",
     .alert_sound = "bear_roar",
     .taunt_sound = "bear_growl"},
}};

// The player's hunting dog: on the player's side, follows or stays at the
// use command, and fights the hostile animals the registry gives it.
inline constexpr Breed kHuntingDog{.name = "Hunting Dog",
                                   .body_length = 0.9f,
                                   .body_height = 0.4f,
                                   .body_width = 0.3f,
                                   .leg_height = 0.4f,
                                   .head_size = 0.25f,
                                   .color = {.r = 0.62f, .g = 0.42f, .b = 0.2f},
                                   .health = 150.f,
                                   .hit_damage = 50.f,
                                   .walk_speed = 2.5f,
                                   .run_speed = 8.f,
                                   .attack_range = 30.f,
                                   .listen_range = 30.f,
                                   .shoot_range = 2.f,
                                   .eye_height = 0.6f,
                                   .delay_shoot_time = 0.25f,
                                   .walk_step_time = 0.4f,
                                   .run_step_time = 0.2f,
                                   .strike_range = 2.8f,
                                   .strike_damage = 25.f,
                                   .faction = 1,
                                   .per_spawner = 1,
                                   .step_sound_1 = "footstep_dog_1",
                                   .step_sound_2 = "footstep_dog_2",
                                   .alert_sound = "dog_bark",
                                   .taunt_sound = "dog_growl"};

// The layer of the animals' bodies: one the agents' sight rays test and the
// weapons hit, but that never blocks the player's body, so that animals and
// the player pass through each other.
inline constexpr int kAnimalLayer = 13;

// The dog's answers to the use command.
inline constexpr std::string_view kDogFollowSound = "dog_yip";
inline constexpr std::string_view kDogStaySound = "dog_whine";

// The hunters the spawner sends from this level index on, one every
// kHunterDelay seconds of play while fewer than the level's count live.
inline constexpr std::int32_t kHuntersFromLevel = 3;
inline constexpr float kHunterDelay = 20.f;  // s

}  // namespace game
