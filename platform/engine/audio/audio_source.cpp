/*
 * Turns a source's settings and the listener's pose into loudness and left/right balance, holding
 * no state of its own. gain_at_listener folds rolloff_gain into the volume, while pan_for works
 * out direction separately, so distance never enters the pan gains.
 */
#include "platform/engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float rolloff_gain(const AudioSource& source, float distance) {
  const float lo = source.min_distance;
  const float hi = source.max_distance;
  if (distance <= lo) return 1.0f;
  switch (source.rolloff) {
    case AudioRolloff::Linear:
      // This test also guards the division: when hi is at or below lo, a distance past lo returns
      // here.
      if (distance >= hi) return 0.0f;
      return (hi - distance) / (hi - lo);
    case AudioRolloff::Logarithmic:
      // With 1 and 500 metres, a distance of 1000 is held at 500 and gives 0.002.
      return std::clamp(lo / std::min(distance, std::max(hi, lo)), 0.0f, 1.0f);
  }
  return 1.0f;
}

float gain_at_listener(const AudioSource& source, const glm::vec3& listener_position) {
  if (source.mute) return 0.0f;
  const float blend = std::clamp(source.spatial_blend, 0.0f, 1.0f);
  const float volume = std::clamp(source.volume, 0.0f, 1.0f);
  float attenuation = 1.0f;
  if (blend > 0.0f) {
    const float d = glm::length(source.position - listener_position);
    // Blend 0.5 with roll-off 0.2 gives 0.6.
    attenuation = 1.0f - blend + blend * rolloff_gain(source, d);
  }
  return volume * attenuation;
}

StereoPan pan_for(const AudioSource& source, const AudioListener& listener) {
  const float blend = std::clamp(source.spatial_blend, 0.0f, 1.0f);
  // The conjugate undoes the rotation only for a unit quaternion.
  const glm::vec3 rel = glm::conjugate(listener.rotation) * (source.position - listener.position);
  const float len = glm::length(rel);
  if (blend <= 0.0f || len < 1e-4f) return {};
  // -1 fully left .. 1 fully right, from the listener's own X axis.
  const float pan = blend * std::clamp(rel.x / len, -1.0f, 1.0f);
  // Equal-power law raised by sqrt(2) so the centre keeps unit gain on both sides.
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
  constexpr float kRoot2 = 1.41421356f;
  return {std::min(1.0f, kRoot2 * std::cos(angle)), std::min(1.0f, kRoot2 * std::sin(angle))};
}

}  // namespace engine
