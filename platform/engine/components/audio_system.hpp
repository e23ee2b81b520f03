#pragma once
// The world's sound: owns the mixer, hands it the sources' settings and positions and the
// listener's pose, and advances its voices once a frame by the unscaled step, so sound goes
// on while the game is paused.
//
// This runs in the audio phase (phase 9), after the behaviours, scheduled calls and
// routines that start most sounds, so a sound is reported in the frame it starts. A sound
// started in the late update is reported a frame later; the listener (usually on the
// camera, which moves in the late update) is where it was at the end of the last frame.
//
// Output goes to an AudioOutput. Headless it is the system's own recording, which tests
// and the runner read; the window program plugs in a device output instead.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_mixer.hpp"
#include "platform/engine/audio/recording_output.hpp"
#include "platform/engine/core/world_system.hpp"

namespace engine {

class AudioListenerComponent;
class AudioSourceComponent;
class World;

class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void audio_phase() override;

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  RecordingOutput& recording() { return recording_; }
  const RecordingOutput& recording() const { return recording_; }
  // Not owned; it must outlive this system or be replaced first. Null goes back to the
  // recording.
  void set_output(AudioOutput* output);

  // The name of the object a source belonged to, also after the source has gone (until its
  // mixer slot is taken by another); empty when unknown.
  const std::string& object_name(AudioSourceId id) const;
  const AudioListenerComponent* listener() const;
  std::size_t source_count() const { return sources_.size(); }

 private:
  friend class AudioSourceComponent;
  friend class AudioListenerComponent;
  struct SlotName {
    std::uint32_t generation = 0;
    std::string name;
  };

  AudioSourceId add(AudioSourceComponent& s);
  void remove(AudioSourceComponent& s);
  // A mixer source of its own with a copy of s's settings, playing s's clip once; it is
  // removed when that voice has ended.
  void play_to_end(const AudioSourceComponent& s);
  void name_slot(AudioSourceId id, const std::string& name);
  void add_listener(AudioListenerComponent& l);
  void remove_listener(AudioListenerComponent& l);

  World& owner_;
  RecordingOutput recording_;
  AudioMixer mixer_;
  std::vector<AudioSourceComponent*> sources_;
  std::vector<AudioSourceComponent*> by_slot_;  // by mixer slot; null where no component is
  std::vector<AudioSourceId> voiced_;           // this frame's sources with voices
  std::vector<AudioListenerComponent*> listeners_;  // in enable order; the last one hears
  std::vector<SlotName> names_;                     // by mixer slot
  std::vector<AudioSourceId> playing_to_end_;       // sources of play_to_end, until done
};

}  // namespace engine
