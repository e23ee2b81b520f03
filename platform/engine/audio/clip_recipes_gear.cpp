// The player's gear: a shot of each weapon, the crossbow's thunk, the reload
// of each action and the pickup's chime. Mechanical sounds are short bursts of
// band-limited noise placed in time; a gun's character comes from how bright
// its crack is, how long its body rings and how far its echo rolls.

#include <cmath>
#include <initializer_list>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/audio/synth.hpp"

namespace engine::recipes {

using namespace synth;

namespace {

struct Gun {
  float snap_hz;     // high-pass of the muzzle crack
  float snap_decay;  // s
  float body_hz;     // low-pass of the blast
  float body_decay;  // s
  float boom_hz;     // the low thump under it
  float echo_decay;  // s of the rolling tail
  float echo_delay;  // s until the first echo comes back from the trees
};

Samples gunshot(std::size_t frames, int rate, std::uint32_t seed, const Gun& g) {
  Noise noise(seed);
  HighPass snap(g.snap_hz, rate);
  LowPass body(g.body_hz, rate);
  LowPass echo(350.0f, rate);
  Oscillator boom(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    s[i] = snap.process(n) * attack_decay(t, 0.0004f, g.snap_decay) +
           body.process(n) * attack_decay(t, 0.001f, g.body_decay) +
           0.7f * boom.sine(g.boom_hz) * attack_decay(t, 0.002f, 0.5f * g.body_decay) +
           0.45f * echo.process(n) * attack_decay(t - g.echo_delay, 0.03f, g.echo_decay);
  }
  return finish(std::move(s), rate, 0.95f);
}

// A click of metal on metal at `at` seconds, `bright` Hz and up.
float clack(float t, float at, float decay) {
  return attack_decay(t - at, 0.0003f, decay);
}

}  // namespace

Samples shot_hunting_rifle(std::size_t frames, int rate, std::uint32_t seed) {
  return gunshot(frames, rate, seed, {2200.0f, 0.012f, 1600.0f, 0.07f, 70.0f, 0.35f, 0.12f});
}

Samples shot_pump_shotgun(std::size_t frames, int rate, std::uint32_t seed) {
  return gunshot(frames, rate, seed, {1200.0f, 0.01f, 700.0f, 0.16f, 50.0f, 0.45f, 0.1f});
}

Samples shot_lever_rifle(std::size_t frames, int rate, std::uint32_t seed) {
  return gunshot(frames, rate, seed, {1800.0f, 0.01f, 1100.0f, 0.09f, 85.0f, 0.3f, 0.1f});
}

Samples shot_sniper_rifle(std::size_t frames, int rate, std::uint32_t seed) {
  return gunshot(frames, rate, seed, {3000.0f, 0.015f, 2000.0f, 0.1f, 60.0f, 0.7f, 0.2f});
}

Samples crossbow_thunk(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass wood(500.0f, rate);
  HighPass string(2500.0f, rate);
  Oscillator thunk(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // The limbs slap forward: a hollow wooden knock with a dropping pitch,
    // the string's short zip, and no blast at all.
    const float hz = 160.0f * (1.0f + 0.6f * std::exp(-t / 0.015f));
    s[i] = thunk.sine(hz) * attack_decay(t, 0.001f, 0.05f) +
           0.7f * wood.process(n) * attack_decay(t, 0.001f, 0.03f) +
           0.25f * string.process(n) * attack_decay(t, 0.0005f, 0.008f);
  }
  return finish(std::move(s), rate, 0.85f);
}

namespace {

// Clacks of a reload at the given times, each with the body of a mechanism
// sliding between them.
Samples mechanism(std::size_t frames, int rate, std::uint32_t seed, float bright,
                  std::initializer_list<float> clacks, float slide_from, float slide_to) {
  Noise noise(seed);
  HighPass metal(bright, rate);
  LowPass slide(1200.0f, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    float c = 0.0f;
    for (float at : clacks) c += clack(t, at, 0.012f);
    const float sliding = t > slide_from && t < slide_to ? 0.25f : 0.0f;
    s[i] = metal.process(n) * c + sliding * slide.process(n);
  }
  return finish(std::move(s), rate, 0.7f);
}

}  // namespace

Samples reload_bolt(std::size_t frames, int rate, std::uint32_t seed) {
  // Bolt up, back (the case flies), forward, down.
  return mechanism(frames, rate, seed, 2500.0f, {0.05f, 0.2f, 0.45f, 0.6f}, 0.08f, 0.45f);
}

Samples reload_pump(std::size_t frames, int rate, std::uint32_t seed) {
  // Shells pushed in, then the fore-end racked back and forth.
  return mechanism(frames, rate, seed, 1500.0f, {0.05f, 0.25f, 0.55f, 0.7f}, 0.55f, 0.7f);
}

Samples reload_lever(std::size_t frames, int rate, std::uint32_t seed) {
  return mechanism(frames, rate, seed, 2000.0f, {0.05f, 0.3f, 0.42f}, 0.3f, 0.42f);
}

Samples reload_crossbow(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass creak(900.0f, rate);
  HighPass latch(2500.0f, rate);
  Oscillator strain(rate);
  const float len = seconds(frames, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // The string drawn back against the limbs (a rising creak), then the
    // latch's click and the bolt laid in the groove.
    const float draw = t < 0.6f * len ? attack_release(t, 0.6f * len, 0.05f, 0.05f) : 0.0f;
    s[i] = draw * (0.3f * creak.process(n) + 0.2f * strain.saw(90.0f + 120.0f * t, 4)) +
           latch.process(n) * (clack(t, 0.62f * len, 0.01f) + 0.6f * clack(t, 0.85f * len, 0.02f));
  }
  return finish(std::move(s), rate, 0.7f);
}

Samples pickup(std::size_t frames, int rate, std::uint32_t /*seed*/) {
  Oscillator low(rate);
  Oscillator high(rate);
  Samples s(frames);
  const float len = seconds(frames, rate);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    // Two rising notes, a fifth apart.
    const float first = t < 0.5f * len ? attack_release(t, 0.5f * len, 0.005f, 0.03f) : 0.0f;
    const float second =
        t >= 0.4f * len ? attack_release(t - 0.4f * len, 0.6f * len, 0.005f, 0.1f) : 0.0f;
    s[i] = first * low.sine(880.0f) + second * high.sine(1320.0f);
  }
  return finish(std::move(s), rate, 0.5f);
}

}  // namespace engine::recipes
