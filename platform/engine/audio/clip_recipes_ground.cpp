// The ground and the air of each environment: the player's footsteps on
// forest litter, snow and dry dust, and the wind that blows over each.

#include <cmath>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/audio/synth.hpp"

namespace engine::recipes {

using namespace synth;

Samples step_grass(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass heel(600.0f, rate);
  HighPass leaves(2500.0f, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // A soft heel, then blades and needles brushing for a moment longer.
    s[i] = heel.process(n) * attack_decay(t, 0.005f, 0.04f) +
           0.35f * leaves.process(n) * attack_decay(t - 0.015f, 0.01f, 0.06f);
  }
  return finish(std::move(s), rate, 0.6f);
}

Samples step_snow(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass pack(1800.0f, rate);
  HighPass squeak(1200.0f, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // Crunch: grains giving way in quick bursts as the weight comes down.
    const float grains = noise.unit() < 0.25f ? 1.0f : 0.3f;
    s[i] = grains * pack.process(n) * attack_release(t, seconds(frames, rate), 0.03f, 0.08f) +
           0.2f * squeak.process(n) * attack_decay(t - 0.05f, 0.01f, 0.05f);
  }
  return finish(std::move(s), rate, 0.6f);
}

Samples step_dust(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass thud(300.0f, rate);
  HighPass grit(3500.0f, rate);
  Oscillator low(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // Hard dry earth: a dull thud and a faint scatter of grit.
    s[i] = thud.process(n) * attack_decay(t, 0.003f, 0.03f) +
           0.5f * low.sine(70.0f) * attack_decay(t, 0.003f, 0.025f) +
           0.15f * grit.process(n) * attack_decay(t - 0.01f, 0.005f, 0.05f);
  }
  return finish(std::move(s), rate, 0.6f);
}

namespace {

struct Air {
  float roar_hz;     // low-pass of the body of the wind
  float whistle_hz;  // centre of a thin howl; 0 for none
  float hiss;        // share of high rustle (leaves, grass)
  float gusts;       // swells per loop
};

Samples wind(std::size_t frames, int rate, std::uint32_t seed, const Air& a) {
  Noise noise(seed);
  LowPass roar(a.roar_hz, rate);
  LowPass roar_body(a.roar_hz, rate);
  HighPass rustle(2500.0f, rate);
  LowPass whistle_low(a.whistle_hz > 0.f ? a.whistle_hz * 1.2f : 1000.0f, rate);
  HighPass whistle_high(a.whistle_hz > 0.f ? a.whistle_hz * 0.8f : 1000.0f, rate);
  const float len = seconds(frames, rate);
  const std::size_t fade = static_cast<std::size_t>(rate / 2);
  Samples s(frames + fade);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = seconds(i, rate);
    // Whole swells per loop, so the fold lines up with the gusts.
    const float gust = 0.55f + 0.45f * std::sin(2.0f * kPi * a.gusts * t / len);
    const float n = noise.next();
    float v = gust * roar_body.process(roar.process(n)) + a.hiss * gust * rustle.process(n);
    if (a.whistle_hz > 0.f) v += 0.3f * gust * gust * whistle_high.process(whistle_low.process(n));
    s[i] = v;
  }
  fold_loop(s, frames, fade);
  normalize(s, 0.5f);
  return s;
}

}  // namespace

Samples wind_forest(std::size_t frames, int rate, std::uint32_t seed) {
  // Wind in the pines: a soft roar and the needles' hiss.
  return wind(frames, rate, seed, {350.0f, 0.0f, 0.06f, 2.0f});
}

Samples wind_snow(std::size_t frames, int rate, std::uint32_t seed) {
  // Open snow: a stronger, colder wind with a thin howl over it.
  return wind(frames, rate, seed, {500.0f, 700.0f, 0.02f, 3.0f});
}

Samples wind_savanna(std::size_t frames, int rate, std::uint32_t seed) {
  // A dry breeze through tall grass: little roar, more rustle, slow swells.
  return wind(frames, rate, seed, {250.0f, 0.0f, 0.1f, 1.0f});
}

}  // namespace engine::recipes
