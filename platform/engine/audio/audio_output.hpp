#pragma once
// What the mixer reports to whatever plays or records its sound: a voice started (with
// what it sounds like at the listener at that moment) and a voice ended. The window
// program feeds a device from AudioMixer::mix; headless runs record these events.

#include <compare>
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/audio/audio_clip.hpp"

namespace engine {

// A source in the mixer: a slot and the generation of the slot's current occupant, so
// an id kept past remove() no longer reaches anything.
struct AudioSourceId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 = no source
  bool empty() const { return generation == 0; }
  friend bool operator==(const AudioSourceId&, const AudioSourceId&) = default;
};

// Voices are numbered from 1 in the order they are started.
using VoiceId = std::uint64_t;

struct VoiceStarted {
  VoiceId voice = 0;
  AudioSourceId source;
  ClipRef clip;
  glm::vec3 position{0.0f};  // the source's, in world metres
  float gain = 0.0f;         // at the listener, one-shot scale included
  float pitch = 1.0f;
  bool loop = false;
  bool one_shot = false;
  double time = 0.0;  // mixer time, seconds
};

enum class VoiceEnd { Finished, Stopped };

struct VoiceStopped {
  VoiceId voice = 0;
  AudioSourceId source;
  VoiceEnd why = VoiceEnd::Finished;
  double time = 0.0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called from AudioMixer::update, in the order the voices were started; must not
  // call back into the mixer.
  virtual void voice_started(const VoiceStarted& e) = 0;
  virtual void voice_stopped(const VoiceStopped& e) = 0;
};

}  // namespace engine
