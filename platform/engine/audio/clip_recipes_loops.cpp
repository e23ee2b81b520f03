// The two loops: the menu music (four chords of two seconds each, pad, bass and an
// arpeggio, every note ending at zero inside its bar) and the outdoor ambience (wind
// with a few bird chirps, folded over itself so the loop has no seam).

#include <array>
#include <cmath>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/audio/synth.hpp"

namespace engine::recipes {

using namespace synth;

namespace {

struct Chord {
  std::array<float, 3> notes;  // Hz
  float bass;
};

// C major, A minor, F major, G major.
constexpr std::array<Chord, 4> kChords{{
    {{261.63f, 329.63f, 392.00f}, 65.41f},
    {{220.00f, 261.63f, 329.63f}, 55.00f},
    {{174.61f, 220.00f, 261.63f}, 43.65f},
    {{196.00f, 246.94f, 293.66f}, 49.00f},
}};

float tone(float hz, float t) {
  const float p = 2.0f * kPi * hz * t;
  return std::sin(p) + 0.3f * std::sin(2.0f * p);
}

}  // namespace

Samples menu_music(std::size_t frames, int rate, std::uint32_t /*seed*/) {
  const float bar = seconds(frames, rate) / static_cast<float>(kChords.size());
  const float beat = bar / 8.0f;  // arpeggio in eighths
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const std::size_t index = std::min(kChords.size() - 1, static_cast<std::size_t>(t / bar));
    const Chord& chord = kChords[index];
    const float tb = t - static_cast<float>(index) * bar;  // time in the bar
    float v = 0.0f;
    const float pad = attack_release(tb, bar, 0.15f, 0.4f);
    for (float hz : chord.notes) v += 0.18f * pad * tone(hz, tb);
    v += 0.3f * attack_release(tb, bar, 0.05f, 0.3f) * std::sin(2.0f * kPi * chord.bass * tb);
    const int step = std::min(7, static_cast<int>(tb / beat));
    const float tn = tb - static_cast<float>(step) * beat;
    const float arp_hz = 2.0f * chord.notes[static_cast<std::size_t>(step) % 3];
    v += 0.2f * attack_decay(tn, 0.005f, 0.12f) * attack_release(tn, beat, 0.001f, 0.03f) *
         std::sin(2.0f * kPi * arp_hz * tn);
    s[i] = v;
  }
  normalize(s, 0.6f);
  return s;
}

Samples ambience(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass wind(400.0f, rate);
  LowPass wind_body(400.0f, rate);  // two poles: a dull roar rather than hiss
  HighPass rustle(3000.0f, rate);
  Oscillator bird(rate);
  const float len = seconds(frames, rate);
  const std::size_t fade = static_cast<std::size_t>(rate / 2);
  struct Chirp {
    float at;  // fraction of the loop
    float hz;
  };
  constexpr std::array<Chirp, 4> chirps{
      {{0.18f, 3000.0f}, {0.21f, 3400.0f}, {0.62f, 2800.0f}, {0.7f, 3600.0f}}};
  Samples s(frames + fade);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = seconds(i, rate);
    // Gusts repeat twice per loop, so the fold lines up with the swell.
    const float gust = 0.6f + 0.4f * std::sin(2.0f * kPi * 2.0f * t / len);
    float v =
        gust * wind_body.process(wind.process(noise.next())) + 0.02f * rustle.process(noise.next());
    for (const Chirp& c : chirps) {
      const float tc = t - c.at * len;
      if (tc < 0.0f || tc > 0.09f) continue;
      v += 0.15f * attack_release(tc, 0.09f, 0.01f, 0.04f) * bird.sine(c.hz + 12000.0f * tc);
    }
    s[i] = v;
  }
  fold_loop(s, frames, fade);
  normalize(s, 0.5f);
  return s;
}

}  // namespace engine::recipes
