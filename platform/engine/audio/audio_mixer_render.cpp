// PCM rendering of the mixer's voices: linear-interpolation resampling from each
// clip's rate to the device rate, source gain and pan applied per voice.

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_mixer.hpp"

namespace engine {

// Adds one voice to what the buffer already holds, reading from render_frame without moving it;
// mix() does that afterwards. Gain and pan are worked out once and stay constant for the whole
// block.
void AudioMixer::render(const Voice& v, float* stereo, std::size_t frames, int sample_rate) {
  const AudioSource* src = find(v.source);
  if (src == nullptr) return;
  const auto& samples = v.clip->samples();
  const std::size_t n = samples.size();
  if (n == 0) return;
  const float gain = gain_at_listener(*src, listener_.position) * v.volume_scale;
  if (gain <= 0.0f) return;
  const StereoPan pan = pan_for(*src, listener_);
  const bool loop = !v.one_shot && src->loop;
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device gives 0.5, so
  // every second output frame falls halfway between two samples.
  const double step = playback_rate(src->pitch) * v.clip->sample_rate() / sample_rate;
  const double total = static_cast<double>(n);
  double pos = v.render_frame;
  for (std::size_t f = 0; f < frames; ++f, pos += step) {
    if (pos >= total) {
      if (!loop) break;
      pos = std::fmod(pos, total);
    }
    const auto i0 = static_cast<std::size_t>(pos);
    // The last sample blends into the first when looping and into itself otherwise, which keeps
    // the index in range.
    const std::size_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    const float s = (samples[i0] + (samples[i1] - samples[i0]) * frac) * gain;
    stereo[2 * f] += s * pan.left;
    stereo[2 * f + 1] += s * pan.right;
  }
}

void AudioMixer::mix(float* stereo, std::size_t frames, int sample_rate) {
  // Cleared before the rate check, so a rate of 0 or less yields silence.
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  if (sample_rate <= 0) return;
  for (Voice& v : voices_) {
    if (!v.reported || v.ended) continue;
    const AudioSource* src = find(v.source);
    render(v, stereo, frames, sample_rate);
    const double step = playback_rate(src->pitch) * v.clip->sample_rate() / sample_rate;
    // Moves on even if render() returned early for zero gain, so a voice that becomes audible
    // again is at the right place.
    v.render_frame += step * static_cast<double>(frames);
    if (!v.one_shot && src->loop && v.clip->frame_count() > 0) {
      v.render_frame = std::fmod(v.render_frame, static_cast<double>(v.clip->frame_count()));
    }
  }
  // Clamps the finished sum, not each voice, so loud voices of opposite sign can still cancel out.
  for (std::size_t i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace engine
