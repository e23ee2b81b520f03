#pragma once
// A sound source on a scene object. It joins the AudioSystem's mixer while it is active and
// enabled (playing its clip then when play_on_awake is set) and leaves it, silenced, when it
// stops being so. The settings are handed to the mixer, with the object's position, every
// frame and at each play, so a change made just before a play applies to it.
//
// Voices are reported to the audio output in the audio phase (phase 9) of the frame
// they start in, with the gain they have at the listener then; see AudioSystem.

#include <cstddef>
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/core/component.hpp"

namespace engine {

class AudioSourceComponent final : public Component {
 public:
  ClipRef clip;                // what play() plays
  float volume = 1.0f;         // 0..1
  float pitch = 1.0f;          // playback rate; below 0.01 plays at 0.01
  float spatial_blend = 0.0f;  // 0 = 2D, 1 = fully 3D (distance roll-off applies)
  // Kept and read back, not rendered: the mixer has no Doppler shift or effects.
  float doppler_level = 1.0f;
  bool bypass_effects = false;
  bool bypass_listener_effects = false;
  bool bypass_reverb_zones = false;
  float min_distance = 1.0f;    // metres: full volume up to here
  float max_distance = 500.0f;  // metres: silent (linear) or held (logarithmic) from here
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  bool loop = false;
  bool play_on_awake = true;  // play the clip each time the source is enabled
  bool mute = false;          // voices run on, silent

  AudioSourceComponent() = default;
  // A copy has the settings, not the voices.
  AudioSourceComponent(const AudioSourceComponent& other);
  AudioSourceComponent& operator=(const AudioSourceComponent&) = delete;
  ~AudioSourceComponent() override = default;

  // Restarts the main voice with `clip`. Nothing happens while the source is inactive or
  // disabled, or without a clip.
  void play();
  // Plays `clip` from its start on a voice that keeps this source's settings as they are
  // now and plays to its end even if the source is stopped, disabled or removed first: a
  // button's click that switches the sound off is still heard. Nothing happens while the
  // source is inactive or disabled, or without a clip. It never loops.
  void play_to_end();
  // An extra voice of `clip` over whatever plays, at volume x volume_scale; it ends on its
  // own and never loops.
  void play_one_shot(ClipRef one_shot, float volume_scale = 1.0f);
  // Ends every voice of this source, one-shots included.
  void stop();
  bool is_playing() const;
  std::size_t voice_count() const;
  // What the listener hears of it now (volume, blend, roll-off), 0 while out of the mixer.
  float gain_at_listener() const;

  // The settings as the mixer gets them, position included.
  AudioSource settings() const;
  // Empty while out of the mixer; a new id each time it joins.
  AudioSourceId source_id() const { return id_; }

  std::unique_ptr<Component> clone() const override;
  const char* kind_name() const override { return "AudioSource"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class AudioSystem;
  // Copies the settings into the mixer's source; false when out of the mixer.
  bool push();

  AudioSourceId id_;
};

// Where the world is heard from: the AudioSystem places the mixer's listener at this
// object's pose every frame. With several enabled, the one enabled last is used.
class AudioListenerComponent final : public Component {
 public:
  AudioListenerComponent() = default;
  AudioListenerComponent(const AudioListenerComponent& other) : Component(other) {}
  AudioListenerComponent& operator=(const AudioListenerComponent&) = delete;
  ~AudioListenerComponent() override = default;

  bool is_current() const;

  std::unique_ptr<Component> clone() const override;
  const char* kind_name() const override { return "AudioListener"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class AudioSystem;
  bool listed_ = false;
};

}  // namespace engine
