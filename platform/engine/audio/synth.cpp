/*
 * Generates and shapes sound one sample at a time. Noise, filters and oscillators carry state from
 * call to call, so each needs one call per sample in order, while the envelopes depend only on
 * their arguments. Normalizing and loop folding then work on the finished buffer.
 */
#include "platform/engine/audio/synth.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::synth {

float Noise::next() {
  return unit() * 2.0f - 1.0f;
}

float Noise::unit() {
  // Xorshift never leads from a non-zero state to zero, which is why the constructor replaces a
  // zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float's mantissa exactly.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

LowPass::LowPass(float cutoff_hz, int sample_rate) : rate_(sample_rate) {
  set_cutoff(cutoff_hz);
}

void LowPass::set_cutoff(float cutoff_hz) {
  a_ = 1.0f - std::exp(-2.0f * kPi * cutoff_hz / static_cast<float>(rate_));
}

float LowPass::process(float x) {
  z_ += a_ * (x - z_);
  return z_;
}

float attack_decay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float attack_release(float t, float length, float attack, float release) {
  if (t <= 0.0f || t >= length) return 0.0f;
  float g = 1.0f;
  if (t < attack) g = t / attack;
  // The lower ramp wins where both overlap: length 0.1, attack 0.08 and release 0.06 at t = 0.07
  // give min(0.875, 0.5) = 0.5.
  if (length - t < release) g = std::min(g, (length - t) / release);
  return g;
}

float Oscillator::step(float hz) {
  phase_ += static_cast<double>(hz) / rate_;
  phase_ -= std::floor(phase_);
  return static_cast<float>(phase_);
}

float Oscillator::sine(float hz) {
  return std::sin(2.0f * kPi * step(hz));
}

float Oscillator::saw(float hz, int harmonics) {
  const float p = step(hz);
  float s = 0.0f;
  for (int k = 1; k <= harmonics; ++k) s += std::sin(2.0f * kPi * p * k) / k;
  return s * 0.6f;
}

void normalize(std::vector<float>& samples, float peak) {
  float most = 0.0f;
  for (float s : samples) most = std::max(most, std::fabs(s));
  if (most <= 0.0f) return;
  const float k = peak / most;
  for (float& s : samples) s *= k;
}

void fold_loop(std::vector<float>& samples, std::size_t length, std::size_t fade) {
  assert(samples.size() == length + fade && fade <= length);
  // The first sample becomes samples[length], the natural successor of the last one kept. With
  // fade = 4 the start weighs 0, 0.25, 0.5, 0.75.
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] = samples[i] * w + samples[length + i] * (1.0f - w);
  }
  samples.resize(length);
}

}  // namespace engine::synth
