// Animal calls: a voiced tone (a saw or a few sine partials) gliding in pitch, with
// breath noise, under a slow envelope that starts and ends at zero.

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/audio/synth.hpp"

namespace engine::recipes {

using namespace synth;

namespace {

// Eases from 0 at a to 1 at b, with zero slope at both ends so a pitch glide starts and stops
// without a kink. A quarter of the way gives about 0.16, halfway 0.5. a and b must differ, as
// their difference is the divisor.
float smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Samples deer_bleat(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  Oscillator voice(rate);
  LowPass throat(2500.0f, rate);
  HighPass breath(2000.0f, rate);
  const float len = seconds(frames, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    // Glides from 520 Hz down towards 440 Hz over the clip, with a 15 Hz wobble six times a
    // second.
    const float hz = 520.0f - 80.0f * (t / len) + 15.0f * std::sin(2.0f * kPi * 6.0f * t);
    const float v = throat.process(voice.saw(hz, 8)) + 0.08f * breath.process(noise.next());
    s[i] = v * attack_release(t, len, 0.04f, 0.2f) * (1.0f - 0.3f * t / len);
  }
  return finish(std::move(s), rate, 0.8f);
}

Samples boar_grunt(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  Oscillator voice(rate);
  LowPass throat(700.0f, rate);
  LowPass snort(500.0f, rate);
  const float len = seconds(frames, rate);
  const float split = 0.45f * len;  // two grunts, the second a little longer
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    // For the catalog's 0.5 s clip, split is 0.225 s. The first envelope is given 0.2025 s,
    // leaving a short gap before the second starts with its own time counted from split.
    const float env = t < split ? attack_release(t, split * 0.9f, 0.02f, 0.08f)
                                : attack_release(t - split, len - split, 0.02f, 0.1f);
    // Pitch jitter and snort draw from one noise stream in turn, so adding or reordering draws
    // changes the samples a seed produces.
    const float hz = 85.0f + 10.0f * noise.next();
    s[i] = (throat.process(voice.saw(hz, 10)) + 0.4f * snort.process(noise.next())) * env;
  }
  return finish(std::move(s), rate, 0.85f);
}

// Over the catalog's 2.5 s the pitch climbs from 380 to 720 Hz by 0.625 s, holds until 1.6 s, then
// sinks to 520 Hz, all with the slight waver on top.
Samples wolf_howl(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  Oscillator voice(rate);
  HighPass breath(1500.0f, rate);
  const float len = seconds(frames, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    // Rises to its held note, wavers, and falls off at the end.
    const float hz = 380.0f + 340.0f * smoothstep(0.0f, 0.25f * len, t) -
                     200.0f * smoothstep(0.64f * len, len, t) +
                     8.0f * std::sin(2.0f * kPi * 5.0f * t);
    // One phase drives all three sines, at whole multiples, so the partials stay in tune with each
    // other while the pitch glides.
    const float p = 2.0f * kPi * voice.step(hz);
    const float v = std::sin(p) + 0.25f * std::sin(2.0f * p) + 0.1f * std::sin(3.0f * p) +
                    0.03f * breath.process(noise.next());
    s[i] = v * attack_release(t, len, 0.35f, 0.7f);
  }
  return finish(std::move(s), rate, 0.8f);
}

Samples bear_roar(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  Oscillator voice(rate);
  LowPass throat(900.0f, rate);
  LowPass rasp(1200.0f, rate);
  const float len = seconds(frames, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float hz = 75.0f + 25.0f * std::sin(2.0f * kPi * 3.0f * t) + 6.0f * noise.next();
    // Set before this sample is filtered: the cut-off goes from 900 Hz to 1400 Hz halfway and
    // back.
    throat.set_cutoff(900.0f + 500.0f * std::sin(kPi * t / len));  // opens mid-roar
    // The 11 Hz tremor swings the rasp's level between 0.4 and 1 times its 0.6 share.
    const float growl =
        0.6f * rasp.process(noise.next()) * (0.7f + 0.3f * std::sin(2.0f * kPi * 11.0f * t));
    s[i] = (throat.process(voice.saw(hz, 20)) + growl) * attack_release(t, len, 0.12f, 0.5f);
  }
  return finish(std::move(s), rate, 0.9f);
}

}  // namespace engine::recipes
