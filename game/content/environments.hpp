#pragma once
// The level's environments: terrain, props, falling effect, sky and fog. The
// level scene builds every entry as an inactive root; the level controller
// activates one per attempt, never the same as the attempt before.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/content/weapons.hpp"

namespace game {

// Ground shaped by layered noise: hills and hollows of up to `relief` metres
// either way, flattened into clearings around the placements, the pickup
// spawner and the environment's own clearings, and raised into a rim near the
// edge so the world ends in hills rather than a cliff.
struct Clearing {
  float x = 0.f;  // metres from the terrain's centre
  float z = 0.f;
  float radius = 10.f;  // flat out to here, metres; blends back over as far again
};

struct Terrain {
  int samples = 129;          // per side; the grid is square
  float cell_size = 2.f;      // metres between samples, so 256 m across
  float relief = 5.f;         // metres, reach of the hills above and hollows below
  float feature_size = 70.f;  // metres across the broadest hill
  float rim_height = 14.f;    // metres the ground rises at the very edge
  std::uint32_t seed = 1;
  std::array<Clearing, 3> clearings{};
  // Colour by height, slope and noise: `low` in the hollows to `high` on the
  // tops, `slope` where the ground steepens, `patch` in noise-drawn patches.
  Rgb low{};
  Rgb high{};
  Rgb slope{};
  Rgb patch{};
  float slope_start = 0.25f;  // rise over run where `slope` begins to show
  float patch_amount = 0.5f;  // 0..1, how much of the ground the patches take
};

enum class PropKind : std::uint8_t {
  Pine,       // trunk and three stacked cones
  SnowyPine,  // a pine with snow on each tier
  Acacia,     // a leaning trunk, two limbs and flat, wide crowns (savanna)
  Rock,       // a lump shaped by noise; several shapes per environment
  Grass,      // a clump of blades
  Shrub,      // a few round leaf balls
  Mound,      // wide, low drift (snowfield)
};

struct PropSet {
  PropKind kind = PropKind::Rock;
  int count = 10;
  float min_size = 1.f;  // metres, overall height (or diameter for round props)
  float max_size = 2.f;
  Rgb color{};
  Rgb trunk_color{.r = 0.35f, .g = 0.24f, .b = 0.15f};
  // Props this near the camera and no farther are drawn; 0: the scene's
  // draw distance. Small clumps need not reach the fog.
  float draw_distance = 0.f;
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

// Fog is exponential: what remains of a thing's colour at d metres is
// exp(-fog_density * d). Every environment keeps at least half of an animal's
// colour at the longest sight range of the animals, so what can see the
// player can be seen.
struct Environment {
  std::string_view name;
  Terrain terrain{};
  std::array<PropSet, 4> props{};
  FallingEffect effect{};
  Rgb sky_color{};  // the sky material's base colour: the zenith
  Rgb sky_tint{};   // the sky material's "_Tint": the horizon
  bool fog = true;
  Rgb fog_color{};
  float fog_density = 0.01f;  // exponential, per metre
  Rgb ambient{};              // from the sky
  Rgb ground_ambient{};       // bounced up from the ground
  Rgb sun_color{.r = 1.f, .g = 0.96f, .b = 0.88f};
  float sun_intensity = 1.f;
  float sun_pitch = 50.f;          // degrees above the horizon
  float sun_yaw = 330.f;           // degrees, compass heading the light travels towards
  std::uint64_t scatter_seed = 1;  // where the props fall; fixed so every load looks alike
};

inline constexpr std::array<Environment, 3> kEnvironments{{
    {.name = "Pine Forest",
     .terrain = {.relief = 5.f,
                 .seed = 11,
                 .clearings = {{{.x = 30.f, .z = -10.f, .radius = 9.f},
                                {.x = -25.f, .z = 35.f, .radius = 8.f},
                                {.x = 5.f, .z = 70.f, .radius = 7.f}}},
                 .low = {.r = 0.29f, .g = 0.42f, .b = 0.2f},
                 .high = {.r = 0.36f, .g = 0.48f, .b = 0.22f},
                 .slope = {.r = 0.4f, .g = 0.31f, .b = 0.2f},
                 .patch = {.r = 0.22f, .g = 0.33f, .b = 0.16f},
                 .patch_amount = 0.45f},
     .props = {{{.kind = PropKind::Pine,
                 .count = 90,
                 .min_size = 7.f,
                 .max_size = 15.f,
                 .color = {.r = 0.13f, .g = 0.3f, .b = 0.16f}},
                {.kind = PropKind::Rock,
                 .count = 24,
                 .min_size = 0.8f,
                 .max_size = 2.6f,
                 .color = {.r = 0.46f, .g = 0.46f, .b = 0.44f}},
                {.kind = PropKind::Shrub,
                 .count = 50,
                 .min_size = 0.7f,
                 .max_size = 1.5f,
                 .color = {.r = 0.2f, .g = 0.38f, .b = 0.15f},
                 .draw_distance = 120.f},
                {.kind = PropKind::Grass,
                 .count = 260,
                 .min_size = 0.4f,
                 .max_size = 0.8f,
                 .color = {.r = 0.36f, .g = 0.55f, .b = 0.22f},
                 .draw_distance = 70.f}}},
     .effect = {.name = "Falling Needles",
                .particles = 60,
                .size = 0.04f,
                .color = {.r = 0.45f, .g = 0.35f, .b = 0.15f}},
     .sky_color = {.r = 0.36f, .g = 0.56f, .b = 0.82f},
     .sky_tint = {.r = 0.72f, .g = 0.8f, .b = 0.82f},
     .fog_color = {.r = 0.62f, .g = 0.7f, .b = 0.7f},
     .fog_density = 0.011f,
     .ambient = {.r = 0.34f, .g = 0.4f, .b = 0.46f},
     .ground_ambient = {.r = 0.2f, .g = 0.22f, .b = 0.14f},
     .sun_color = {.r = 1.f, .g = 0.94f, .b = 0.82f},
     .sun_intensity = 1.05f,
     .scatter_seed = 0x9e3779b97f4a7c15ULL},
    {.name = "Snowfield",
     .terrain = {.relief = 6.f,
                 .feature_size = 90.f,
                 .seed = 23,
                 .clearings = {{{.x = -20.f, .z = -25.f, .radius = 10.f},
                                {.x = 40.f, .z = 20.f, .radius = 9.f},
                                {.x = -45.f, .z = 10.f, .radius = 8.f}}},
                 .low = {.r = 0.86f, .g = 0.9f, .b = 0.96f},
                 .high = {.r = 0.97f, .g = 0.98f, .b = 1.f},
                 .slope = {.r = 0.48f, .g = 0.5f, .b = 0.54f},
                 .patch = {.r = 0.78f, .g = 0.84f, .b = 0.93f},
                 .slope_start = 0.3f,
                 .patch_amount = 0.4f},
     .props = {{{.kind = PropKind::SnowyPine,
                 .count = 45,
                 .min_size = 6.f,
                 .max_size = 12.f,
                 .color = {.r = 0.16f, .g = 0.3f, .b = 0.24f}},
                {.kind = PropKind::Rock,
                 .count = 22,
                 .min_size = 1.f,
                 .max_size = 3.2f,
                 .color = {.r = 0.42f, .g = 0.44f, .b = 0.48f}},
                {.kind = PropKind::Mound,
                 .count = 30,
                 .min_size = 2.f,
                 .max_size = 5.f,
                 .color = {.r = 0.93f, .g = 0.95f, .b = 1.f}},
                {.kind = PropKind::Shrub,
                 .count = 25,
                 .min_size = 0.5f,
                 .max_size = 1.f,
                 .color = {.r = 0.35f, .g = 0.33f, .b = 0.3f},
                 .draw_distance = 100.f}}},
     .effect = {.name = "Falling Snow",
                .particles = 160,
                .size = 0.06f,
                .color = {.r = 1.f, .g = 1.f, .b = 1.f}},
     .sky_color = {.r = 0.55f, .g = 0.66f, .b = 0.8f},
     .sky_tint = {.r = 0.86f, .g = 0.89f, .b = 0.93f},
     .fog_color = {.r = 0.84f, .g = 0.87f, .b = 0.92f},
     .fog_density = 0.013f,
     .ambient = {.r = 0.46f, .g = 0.5f, .b = 0.58f},
     .ground_ambient = {.r = 0.4f, .g = 0.42f, .b = 0.46f},
     .sun_color = {.r = 0.95f, .g = 0.97f, .b = 1.f},
     .sun_intensity = 0.75f,
     .sun_pitch = 28.f,
     .sun_yaw = 20.f,
     .scatter_seed = 0xbf58476d1ce4e5b9ULL},
    {.name = "Dry Savanna",
     .terrain = {.relief = 3.5f,
                 .feature_size = 110.f,
                 .rim_height = 10.f,
                 .seed = 37,
                 .clearings = {{{.x = 25.f, .z = 30.f, .radius = 12.f},
                                {.x = -35.f, .z = -15.f, .radius = 10.f},
                                {.x = 0.f, .z = -50.f, .radius = 9.f}}},
                 .low = {.r = 0.58f, .g = 0.5f, .b = 0.27f},
                 .high = {.r = 0.64f, .g = 0.55f, .b = 0.28f},
                 .slope = {.r = 0.56f, .g = 0.36f, .b = 0.22f},
                 .patch = {.r = 0.68f, .g = 0.6f, .b = 0.42f},
                 .slope_start = 0.2f,
                 .patch_amount = 0.5f},
     .props = {{{.kind = PropKind::Acacia,
                 .count = 26,
                 .min_size = 5.f,
                 .max_size = 9.f,
                 .color = {.r = 0.4f, .g = 0.5f, .b = 0.2f},
                 .trunk_color = {.r = 0.33f, .g = 0.25f, .b = 0.18f}},
                {.kind = PropKind::Rock,
                 .count = 16,
                 .min_size = 0.7f,
                 .max_size = 2.4f,
                 .color = {.r = 0.64f, .g = 0.46f, .b = 0.32f}},
                {.kind = PropKind::Shrub,
                 .count = 40,
                 .min_size = 0.5f,
                 .max_size = 1.2f,
                 .color = {.r = 0.47f, .g = 0.47f, .b = 0.22f},
                 .draw_distance = 120.f},
                {.kind = PropKind::Grass,
                 .count = 300,
                 .min_size = 0.5f,
                 .max_size = 1.f,
                 .color = {.r = 0.85f, .g = 0.75f, .b = 0.42f},
                 .draw_distance = 70.f}}},
     .effect = {.name = "Drifting Dust",
                .particles = 100,
                .size = 0.03f,
                .height = 4.f,
                .color = {.r = 0.8f, .g = 0.7f, .b = 0.5f}},
     .sky_color = {.r = 0.42f, .g = 0.6f, .b = 0.85f},
     .sky_tint = {.r = 0.93f, .g = 0.84f, .b = 0.66f},
     .fog_color = {.r = 0.84f, .g = 0.78f, .b = 0.64f},
     .fog_density = 0.006f,
     .ambient = {.r = 0.4f, .g = 0.4f, .b = 0.38f},
     .ground_ambient = {.r = 0.36f, .g = 0.28f, .b = 0.18f},
     .sun_color = {.r = 1.f, .g = 0.9f, .b = 0.72f},
     .sun_intensity = 1.f,
     .sun_pitch = 42.f,
     .sun_yaw = 300.f,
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
