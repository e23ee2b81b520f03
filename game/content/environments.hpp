#pragma once
// The level's environments: terrain, props, falling effect, sky and fog. The
// level scene builds every entry as an inactive root; the level controller
// activates one per attempt, never the same as the attempt before.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/content/weapons.hpp"

namespace game {

// Gentle rolling ground: a sum of two sine waves per axis plus a long ridge.
struct Terrain {
  int samples = 65;            // per side; the grid is square
  float cell_size = 4.f;       // metres between samples, so 256 m across
  float hill_height = 3.f;     // metres, peak of the short waves
  float hill_period = 48.f;    // metres per short wave
  float ridge_height = 6.f;    // metres, peak of the long wave
  float ridge_period = 220.f;  // metres per long wave
  Rgb color{};
};

enum class PropKind : std::uint8_t {
  Pine,   // trunk and a cone crown
  Broad,  // trunk and a wide, flat crown (savanna acacia)
  Rock,   // flattened sphere
  Bush,   // small sphere
  Mound,  // wide, low sphere (snowdrift)
};

struct PropSet {
  PropKind kind = PropKind::Rock;
  int count = 10;
  float min_size = 1.f;  // metres, overall height (or diameter for round props)
  float max_size = 2.f;
  Rgb color{};
  Rgb trunk_color{.r = 0.35f, .g = 0.24f, .b = 0.15f};
};

// What falls through the air around the player: a cloud of small flakes that
// stays above the play area.
struct FallingEffect {
  std::string_view name;
  int particles = 40;   // in all, shared out among the placements
  float size = 0.05f;   // metres
  float height = 12.f;  // metres above the ground where the cloud sits
  float spread = 30.f;  // metres, half-width of the cloud
  Rgb color{};
};

struct Environment {
  std::string_view name;
  Terrain terrain{};
  std::array<PropSet, 3> props{};
  FallingEffect effect{};
  Rgb sky_color{};  // the sky material's base colour
  Rgb sky_tint{};   // the sky material's "_Tint"
  bool fog = true;
  Rgb fog_color{};
  float fog_density = 0.01f;  // exponential, per metre
  Rgb ambient{};
  Rgb sun_color{.r = 1.f, .g = 0.96f, .b = 0.88f};
  float sun_intensity = 1.f;
  std::uint64_t scatter_seed = 1;  // where the props fall; fixed so every load looks alike
};

inline constexpr std::array<Environment, 3> kEnvironments{{
    {.name = "Pine Forest",
     .terrain = {.hill_height = 2.5f, .color = {.r = 0.22f, .g = 0.36f, .b = 0.18f}},
     .props = {{{.kind = PropKind::Pine,
                 .count = 60,
                 .min_size = 8.f,
                 .max_size = 16.f,
                 .color = {.r = 0.1f, .g = 0.3f, .b = 0.14f}},
                {.kind = PropKind::Rock,
                 .count = 20,
                 .min_size = 0.8f,
                 .max_size = 2.5f,
                 .color = {.r = 0.42f, .g = 0.42f, .b = 0.4f}},
                {.kind = PropKind::Bush,
                 .count = 40,
                 .min_size = 0.6f,
                 .max_size = 1.4f,
                 .color = {.r = 0.18f, .g = 0.4f, .b = 0.15f}}}},
     .effect = {.name = "Falling Needles",
                .particles = 60,
                .size = 0.04f,
                .color = {.r = 0.45f, .g = 0.35f, .b = 0.15f}},
     .sky_color = {.r = 0.55f, .g = 0.7f, .b = 0.85f},
     .sky_tint = {.r = 0.5f, .g = 0.6f, .b = 0.55f},
     .fog_color = {.r = 0.5f, .g = 0.6f, .b = 0.55f},
     .fog_density = 0.012f,
     .ambient = {.r = 0.3f, .g = 0.36f, .b = 0.3f},
     .scatter_seed = 0x9e3779b97f4a7c15ULL},
    {.name = "Snowfield",
     .terrain = {.hill_height = 1.5f,
                 .ridge_height = 9.f,
                 .color = {.r = 0.9f, .g = 0.92f, .b = 0.95f}},
     .props = {{{.kind = PropKind::Pine,
                 .count = 18,
                 .min_size = 6.f,
                 .max_size = 12.f,
                 .color = {.r = 0.2f, .g = 0.32f, .b = 0.26f}},
                {.kind = PropKind::Rock,
                 .count = 15,
                 .min_size = 1.f,
                 .max_size = 3.f,
                 .color = {.r = 0.35f, .g = 0.36f, .b = 0.4f}},
                {.kind = PropKind::Mound,
                 .count = 25,
                 .min_size = 2.f,
                 .max_size = 5.f,
                 .color = {.r = 0.95f, .g = 0.96f, .b = 1.f}}}},
     .effect = {.name = "Falling Snow",
                .particles = 160,
                .size = 0.06f,
                .color = {.r = 1.f, .g = 1.f, .b = 1.f}},
     .sky_color = {.r = 0.75f, .g = 0.8f, .b = 0.88f},
     .sky_tint = {.r = 0.8f, .g = 0.84f, .b = 0.9f},
     .fog_color = {.r = 0.85f, .g = 0.87f, .b = 0.92f},
     .fog_density = 0.02f,
     .ambient = {.r = 0.45f, .g = 0.47f, .b = 0.52f},
     .sun_color = {.r = 0.95f, .g = 0.97f, .b = 1.f},
     .sun_intensity = 0.8f,
     .scatter_seed = 0xbf58476d1ce4e5b9ULL},
    {.name = "Dry Savanna",
     .terrain = {.hill_height = 1.f,
                 .hill_period = 70.f,
                 .ridge_height = 4.f,
                 .color = {.r = 0.72f, .g = 0.62f, .b = 0.36f}},
     .props = {{{.kind = PropKind::Broad,
                 .count = 14,
                 .min_size = 5.f,
                 .max_size = 9.f,
                 .color = {.r = 0.4f, .g = 0.45f, .b = 0.2f}},
                {.kind = PropKind::Rock,
                 .count = 12,
                 .min_size = 0.6f,
                 .max_size = 2.f,
                 .color = {.r = 0.6f, .g = 0.45f, .b = 0.3f}},
                {.kind = PropKind::Bush,
                 .count = 30,
                 .min_size = 0.5f,
                 .max_size = 1.2f,
                 .color = {.r = 0.55f, .g = 0.5f, .b = 0.25f}}}},
     .effect = {.name = "Drifting Dust",
                .particles = 100,
                .size = 0.03f,
                .height = 4.f,
                .color = {.r = 0.8f, .g = 0.7f, .b = 0.5f}},
     .sky_color = {.r = 0.85f, .g = 0.78f, .b = 0.6f},
     .sky_tint = {.r = 0.9f, .g = 0.75f, .b = 0.5f},
     .fog_color = {.r = 0.85f, .g = 0.76f, .b = 0.58f},
     .fog_density = 0.006f,
     .ambient = {.r = 0.45f, .g = 0.4f, .b = 0.32f},
     .sun_color = {.r = 1.f, .g = 0.9f, .b = 0.72f},
     .sun_intensity = 1.2f,
     .scatter_seed = 0x94d049bb133111ebULL},
}};

// Where the player rig and the friendly group may start, shared by every
// environment: (x, z) in metres from the terrain's centre, and a yaw in degrees.
struct Placement {
  float x = 0.f;
  float z = 0.f;
  float yaw = 0.f;
};

inline constexpr std::array<Placement, 4> kPlacements{{
    {.x = -60.f, .z = -60.f, .yaw = 45.f},
    {.x = 60.f, .z = -60.f, .yaw = 315.f},
    {.x = 60.f, .z = 60.f, .yaw = 225.f},
    {.x = -60.f, .z = 60.f, .yaw = 135.f},
}};

// The friendly group stands this far behind the player's placement, metres.
inline constexpr float kFriendliesBehind = 4.f;

}  // namespace game
