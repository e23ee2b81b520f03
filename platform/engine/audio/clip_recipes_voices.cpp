// Short animal voices for attacks and answers: snorts, squeals, snarls,
// growls, and the hunting dog's bark, growl, yip and whine. Each is a voiced
// tone or filtered noise under an envelope that starts and ends at zero.

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/clip_recipes.hpp"
#include "platform/engine/audio/synth.hpp"

namespace engine::recipes {

using namespace synth;

namespace {

// A voice gliding from hz0 to hz1 through a throat filter, with breath noise
// and a rough edge that rises with `grit` (0..1).
Samples voice_glide(std::size_t frames, int rate, std::uint32_t seed, float hz0, float hz1,
                    float throat_hz, float grit, float attack, float release) {
  Noise noise(seed);
  Oscillator voice(rate);
  LowPass throat(throat_hz, rate);
  LowPass breath(1200.0f, rate);
  const float len = seconds(frames, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float u = t / len;
    const float hz = hz0 + (hz1 - hz0) * u + grit * 12.0f * noise.next();
    const float rough = 1.0f + grit * 0.6f * std::sin(2.0f * kPi * 31.0f * t);
    const float v =
        throat.process(voice.saw(hz, 8)) * rough + 0.3f * grit * breath.process(noise.next());
    s[i] = v * attack_release(t, len, attack, release);
  }
  return finish(std::move(s), rate, 0.8f);
}

}  // namespace

Samples deer_snort(std::size_t frames, int rate, std::uint32_t seed) {
  // A burst of air through the nose: band of noise, no voice.
  Noise noise(seed);
  LowPass low(1800.0f, rate);
  HighPass high(300.0f, rate);
  const float len = seconds(frames, rate);
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    s[i] = high.process(low.process(noise.next())) * attack_release(t, len, 0.01f, 0.15f);
  }
  return finish(std::move(s), rate, 0.7f);
}

Samples boar_squeal(std::size_t frames, int rate, std::uint32_t seed) {
  return voice_glide(frames, rate, seed, 900.0f, 1300.0f, 3000.0f, 0.5f, 0.03f, 0.12f);
}

Samples wolf_snarl(std::size_t frames, int rate, std::uint32_t seed) {
  return voice_glide(frames, rate, seed, 160.0f, 130.0f, 1400.0f, 0.9f, 0.05f, 0.15f);
}

Samples bear_growl(std::size_t frames, int rate, std::uint32_t seed) {
  return voice_glide(frames, rate, seed, 80.0f, 65.0f, 600.0f, 1.0f, 0.1f, 0.3f);
}

Samples dog_bark(std::size_t frames, int rate, std::uint32_t seed) {
  // Two sharp barks.
  Noise noise(seed);
  Oscillator voice(rate);
  LowPass throat(2200.0f, rate);
  const float len = seconds(frames, rate);
  const float split = 0.5f * len;
  Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = seconds(i, rate);
    const float local = t < split ? t : t - split;
    const float env = attack_decay(local, 0.005f, 0.12f);
    const float hz = 420.0f - 600.0f * local;
    s[i] = (throat.process(voice.saw(std::max(hz, 180.0f), 8)) + 0.2f * noise.next()) * env;
  }
  return finish(std::move(s), rate, 0.85f);
}

Samples dog_growl(std::size_t frames, int rate, std::uint32_t seed) {
  return voice_glide(frames, rate, seed, 120.0f, 110.0f, 900.0f, 0.8f, 0.08f, 0.2f);
}

Samples dog_yip(std::size_t frames, int rate, std::uint32_t seed) {
  return voice_glide(frames, rate, seed, 700.0f, 1000.0f, 3500.0f, 0.1f, 0.01f, 0.08f);
}

Samples dog_whine(std::size_t frames, int rate, std::uint32_t seed) {
  return voice_glide(frames, rate, seed, 900.0f, 600.0f, 2500.0f, 0.05f, 0.1f, 0.25f);
}

}  // namespace engine::recipes
