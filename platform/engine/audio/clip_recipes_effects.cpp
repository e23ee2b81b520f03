// Short effects: the UI click, the four gunshot kinds and footsteps. Each is noise
// shaped by filters and fast envelopes; the cut-offs set how bright or dull it sounds.

#include <cmath>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/audio/synth.hpp"

namespace engine::recipes {

using namespace synth;

// Normalising comes first so the level is set from the untapered sound; the taper only scales
// samples down, so it cannot push them past the peak. Takes the samples by value, which lets
// recipes move their buffer in. A looping clip passed through here would dip to silence at its
// seam.
Samples finish(Samples s, int rate, float peak) {
  normalize(s, peak);
  taper_end(s, rate);
  return s;
}

void taper_end(Samples& s, int rate) {
  // A two-hundredth of a second, 110 frames at 22050 Hz, or the whole clip if it is shorter. Empty
  // input gives n = 0, so the loop and its division are skipped.
  const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(rate / 200));
  for (std::size_t i = 0; i < n; ++i) {
    // i counts back from the end: the last sample is multiplied by 0, the one before by 1/110, and
    // so on up to 109/110.
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
}

Samples click(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  HighPass hiss(4000.0f, rate);
  Oscillator tone(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    s[i] = tone.sine(1800.0f) * attack_decay(t, 0.0005f, 0.006f) +
           0.5f * hiss.process(noise.next()) * attack_decay(t, 0.0002f, 0.002f);
  }
  return finish(std::move(s), rate, 0.6f);
}

// A single noise draw feeds all three filters, making them bands of the same burst. Their decay
// settings lengthen as the bands get duller, 0.012, 0.08 and 0.3 s, so the brightness goes first
// and a low rumble remains.
Samples shot_crack(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  HighPass snap(2000.0f, rate);
  LowPass body(1500.0f, rate);
  LowPass tail(400.0f, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    s[i] = snap.process(n) * attack_decay(t, 0.0005f, 0.012f) +
           body.process(n) * attack_decay(t, 0.001f, 0.08f) +
           0.5f * tail.process(n) * attack_decay(t, 0.01f, 0.3f);
  }
  return finish(std::move(s), rate, 0.95f);
}

Samples shot_boom(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass blast(700.0f, rate);
  LowPass tail(250.0f, rate);
  Oscillator thump(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    s[i] = blast.process(n) * attack_decay(t, 0.002f, 0.15f) +
           0.8f * thump.sine(55.0f) * attack_decay(t, 0.002f, 0.1f) +
           0.6f * tail.process(n) * attack_decay(t, 0.02f, 0.45f);
  }
  return finish(std::move(s), rate, 0.95f);
}

Samples shot_thud(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass muffle(350.0f, rate);
  Oscillator thump(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    s[i] = muffle.process(noise.next()) * attack_decay(t, 0.002f, 0.05f) +
           0.7f * thump.sine(80.0f) * attack_decay(t, 0.001f, 0.06f);
  }
  return finish(std::move(s), rate, 0.8f);
}

// The pitch starts at 147 Hz and is down to about 142.6 Hz after 0.02 s, nearing 140 Hz.
Samples shot_twang(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  HighPass release(3000.0f, rate);
  LowPass thwack(600.0f, rate);
  Oscillator string(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // The string starts a little sharp and settles, as a released bow string does.
    const float hz = 140.0f * (1.0f + 0.05f * std::exp(-t / 0.02f));
    s[i] = string.saw(hz, 6) * attack_decay(t, 0.001f, 0.12f) +
           0.6f * release.process(n) * attack_decay(t, 0.0003f, 0.004f) +
           0.5f * thwack.process(n) * attack_decay(t, 0.001f, 0.02f);
  }
  return finish(std::move(s), rate, 0.85f);
}

// Also makes the deer, boar, wolf and dog steps, which differ only in length and seed. Envelope
// times are in absolute seconds, so a shorter clip cuts the same step off earlier instead of
// squeezing it.
Samples step_soft(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass pad(900.0f, rate);
  HighPass crunch(1500.0f, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float n = noise.next();
    // The crunch envelope is shifted by 0.02 s so it follows the pad's landing; until then it is
    // handed a negative time, which attack_decay has to accept.
    s[i] = pad.process(n) * attack_decay(t, 0.004f, 0.035f) +
           0.3f * crunch.process(n) * attack_decay(t - 0.02f, 0.002f, 0.02f);
  }
  return finish(std::move(s), rate, 0.7f);
}

Samples step_heavy(std::size_t frames, int rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass pad(350.0f, rate);
  Oscillator thump(rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    s[i] = pad.process(noise.next()) * attack_decay(t, 0.006f, 0.06f) +
           0.6f * thump.sine(50.0f) * attack_decay(t, 0.004f, 0.05f);
  }
  return finish(std::move(s), rate, 0.8f);
}

}  // namespace engine::recipes
