#pragma once
// Small building blocks for generating the project's own sounds: a seeded noise
// source, one-pole filters, envelopes and oscillators. Everything is plain float
// arithmetic on one thread, so the same recipe gives the same samples every time.

#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr float kPi = 3.14159265358979f;

// White noise in [-1, 1] from a 32-bit xorshift; the seed picks the sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
  float next();
  // Uniform in [0, 1).
  float unit();

 private:
  std::uint32_t state_;
};

// One-pole low-pass; the cut-off is in Hz at the given sample rate.
class LowPass {
 public:
  LowPass(float cutoff_hz, int sample_rate);
  void set_cutoff(float cutoff_hz);
  float process(float x);

 private:
  float a_ = 1.0f;
  float z_ = 0.0f;
  int rate_;
};

// One-pole high-pass: the input minus its low-passed part.
class HighPass {
 public:
  HighPass(float cutoff_hz, int sample_rate) : low_(cutoff_hz, sample_rate) {}
  float process(float x) { return x - low_.process(x); }

 private:
  LowPass low_;
};

// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
float attack_decay(float t, float attack, float decay);
// Linear rise over `attack`, hold at 1, linear fall over the last `release` seconds of
// `length`: zero at both ends, for tones that must not click.
float attack_release(float t, float length, float attack, float release);

// Phase-accumulating oscillator, so the frequency may glide without jumps.
class Oscillator {
 public:
  explicit Oscillator(int sample_rate) : rate_(sample_rate) {}
  // Advance by one sample at `hz`; returns the phase in [0, 1).
  float step(float hz);
  float sine(float hz);
  // Band-limited enough for low voices: the sum of the first `harmonics` partials of a saw.
  float saw(float hz, int harmonics);

 private:
  double phase_ = 0.0;
  int rate_;
};

// Scales so that the largest magnitude equals `peak` (silence stays silence).
void normalize(std::vector<float>& samples, float peak);

// Makes a loop seamless: blends the `fade` samples past `length` into the start and
// drops them. `samples` must hold length + fade values.
void fold_loop(std::vector<float>& samples, std::size_t length, std::size_t fade);

}  // namespace engine::synth
