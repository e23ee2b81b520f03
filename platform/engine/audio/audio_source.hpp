#pragma once
// The settings of one audio source, as a scene object's AudioSource component holds
// them, and the listener's pose. The mixer owns a copy of each source; the owner
// writes position (world metres) every frame and may change any other field at any
// time: playing voices follow the source's current volume, pitch, position and
// distance settings.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/audio/audio_clip.hpp"

namespace engine {

enum class AudioRolloff {
  // 1 up to min_distance, min_distance / distance beyond, held from max_distance on.
  Logarithmic,
  // 1 up to min_distance, falling in a straight line to 0 at max_distance.
  Linear,
};

struct AudioSource {
  ClipRef clip;         // what play() plays; one-shots bring their own
  float volume = 1.0f;  // 0..1
  // Playback rate: 2 plays an octave up in half the time. Values below 0.01 play at 0.01.
  float pitch = 1.0f;
  float spatial_blend = 0.0f;  // 0 = 2D (no distance or pan), 1 = fully 3D
  // No effects, listener effects, reverb zones or Doppler shift are rendered; these
  // are kept so that components and the inspector read back what was set.
  float doppler_level = 1.0f;
  bool bypass_effects = false;
  bool bypass_listener_effects = false;
  bool bypass_reverb_zones = false;
  float min_distance = 1.0f;    // metres
  float max_distance = 500.0f;  // metres
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  bool loop = false;  // the main voice repeats until stopped; one-shots never loop
  // Read by the owning component: it calls play() when it is enabled. The mixer itself
  // never starts a voice on its own.
  bool play_on_awake = true;
  bool mute = false;  // voices run on, silent
  glm::vec3 position{0.0f};
};

struct AudioListener {
  glm::vec3 position{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
};

// Distance attenuation alone, 0..1.
float rolloff_gain(const AudioSource& source, float distance);
// volume × (1 − blend + blend × roll-off), 0 when muted; one-shots multiply their scale.
float gain_at_listener(const AudioSource& source, const glm::vec3& listener_position);

// Left and right channel gains, each 0..1, for a source seen from the listener: a
// source straight ahead, behind, or 2D gets 1 on both; one fully to the side gets 1 on
// that side and 0 on the other.
struct StereoPan {
  float left = 1.0f;
  float right = 1.0f;
};
StereoPan pan_for(const AudioSource& source, const AudioListener& listener);

}  // namespace engine
