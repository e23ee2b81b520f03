#pragma once
// Recipes of the clip library: each fills exactly `frames` mono samples at `rate` Hz,
// peak-normalised, from its seed. Internal to the audio module.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::recipes {

using Samples = std::vector<float>;

Samples click(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_crack(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_boom(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_thud(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_twang(std::size_t frames, int rate, std::uint32_t seed);
Samples step_soft(std::size_t frames, int rate, std::uint32_t seed);
Samples step_heavy(std::size_t frames, int rate, std::uint32_t seed);

Samples deer_bleat(std::size_t frames, int rate, std::uint32_t seed);
Samples boar_grunt(std::size_t frames, int rate, std::uint32_t seed);
Samples wolf_howl(std::size_t frames, int rate, std::uint32_t seed);
Samples bear_roar(std::size_t frames, int rate, std::uint32_t seed);
Samples deer_snort(std::size_t frames, int rate, std::uint32_t seed);
Samples boar_squeal(std::size_t frames, int rate, std::uint32_t seed);
Samples wolf_snarl(std::size_t frames, int rate, std::uint32_t seed);
Samples bear_growl(std::size_t frames, int rate, std::uint32_t seed);
Samples dog_bark(std::size_t frames, int rate, std::uint32_t seed);
Samples dog_growl(std::size_t frames, int rate, std::uint32_t seed);
Samples dog_yip(std::size_t frames, int rate, std::uint32_t seed);
Samples dog_whine(std::size_t frames, int rate, std::uint32_t seed);

Samples shot_hunting_rifle(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_pump_shotgun(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_lever_rifle(std::size_t frames, int rate, std::uint32_t seed);
Samples shot_sniper_rifle(std::size_t frames, int rate, std::uint32_t seed);
Samples crossbow_thunk(std::size_t frames, int rate, std::uint32_t seed);
Samples reload_bolt(std::size_t frames, int rate, std::uint32_t seed);
Samples reload_pump(std::size_t frames, int rate, std::uint32_t seed);
Samples reload_lever(std::size_t frames, int rate, std::uint32_t seed);
Samples reload_crossbow(std::size_t frames, int rate, std::uint32_t seed);
Samples pickup(std::size_t frames, int rate, std::uint32_t seed);

Samples step_grass(std::size_t frames, int rate, std::uint32_t seed);
Samples step_snow(std::size_t frames, int rate, std::uint32_t seed);
Samples step_dust(std::size_t frames, int rate, std::uint32_t seed);
Samples wind_forest(std::size_t frames, int rate, std::uint32_t seed);
Samples wind_snow(std::size_t frames, int rate, std::uint32_t seed);
Samples wind_savanna(std::size_t frames, int rate, std::uint32_t seed);

Samples menu_music(std::size_t frames, int rate, std::uint32_t seed);
Samples ambience(std::size_t frames, int rate, std::uint32_t seed);

// Ramps the last few milliseconds to zero so a one-shot never ends on a click.
void taper_end(Samples& s, int rate);

// Time of sample i at `rate` Hz, in seconds.
inline float seconds(std::size_t i, int rate) {
  return static_cast<float>(i) / static_cast<float>(rate);
}

// The last step of a one-shot: scaled to `peak` (0..1) and tapered at its end.
Samples finish(Samples s, int rate, float peak);

}  // namespace engine::recipes
