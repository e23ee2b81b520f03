#pragma once
// The mixer: every audio source of the world, their voices and the listener.
//
// A source has at most one main voice (play) and any number of one-shot voices
// (play_one_shot) that overlap it and end on their own. stop() ends all of a source's
// voices, one-shots included: a creature's call cut off at its death or at a strike
// must go silent, not play out.
//
// update(dt) is called once per frame with the unscaled step: sound keeps playing
// while the game is paused. A voice started during a frame is reported to the output at
// that frame's update, with its gain worked out from where the source and the listener
// are by then, and starts to advance from the next update; so a one-shot of length L at
// pitch p is reported ended at the first update at least L / p seconds after its start.
// A voice started and stopped within one frame is still reported, as started and
// ended at once.

#include <cstddef>
#include <vector>

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/audio/audio_source.hpp"

namespace engine {

class AudioMixer {
 public:
  // The output is not owned and may be null (sound goes nowhere, voices still run).
  explicit AudioMixer(AudioOutput* output = nullptr) : output_(output) {}
  void set_output(AudioOutput* output) { output_ = output; }

  AudioSourceId add(const AudioSource& source = {});
  // Ends the source's voices and retires the id. False for an id already gone.
  bool remove(AudioSourceId id);
  bool contains(AudioSourceId id) const { return find(id) != nullptr; }
  // The source's settings, to read or change; nullptr once the id is gone.
  AudioSource* source(AudioSourceId id) { return find(id); }
  const AudioSource* source(AudioSourceId id) const { return find(id); }
  std::size_t source_count() const { return live_count_; }

  void set_listener(const AudioListener& listener) { listener_ = listener; }
  const AudioListener& listener() const { return listener_; }

  // Restarts the main voice from the beginning of the source's clip. Returns the new
  // voice, or 0 when the id is gone or the source has no clip.
  VoiceId play(AudioSourceId id);
  // An extra voice of `clip` at the source's settings, volume times `volume_scale`.
  // Returns 0 when the id is gone or the clip is null.
  VoiceId play_one_shot(AudioSourceId id, ClipRef clip, float volume_scale = 1.0f);
  void stop(AudioSourceId id);
  bool is_playing(AudioSourceId id) const { return voice_count(id) > 0; }
  std::size_t voice_count(AudioSourceId id) const;
  std::size_t voice_count() const;
  // Appends the source of every voice that has not ended, in the order the voices were
  // started (a source with several voices appears as often).
  void voiced_sources(std::vector<AudioSourceId>& out) const;
  // The source's gain at the listener now (before any one-shot scale); 0 once gone.
  float listener_gain(AudioSourceId id) const;

  struct VoiceInfo {
    VoiceId voice = 0;
    AudioSourceId source;
    ClipRef clip;
    double clip_time = 0.0;  // seconds into the clip
    bool one_shot = false;
    float gain = 0.0f;
  };
  // Voices that have not ended, in the order they were started.
  std::vector<VoiceInfo> voices() const;

  void update(double dt);
  // Sum of every update's dt, seconds.
  double time() const { return time_; }

  // Renders `frames` interleaved stereo frames (left, right) at `sample_rate` from the
  // voices reported so far, each panned by where its source is seen from the listener.
  // Output is the sum of the voices, clamped to [-1, 1].
  void mix(float* stereo, std::size_t frames, int sample_rate);

 private:
  struct Slot {
    AudioSource source;
    std::uint32_t generation = 1;
    bool live = false;
  };
  struct Voice {
    VoiceId id = 0;
    AudioSourceId source;
    ClipRef clip;
    float volume_scale = 1.0f;
    bool one_shot = false;
    double clip_time = 0.0;     // seconds into the clip, advanced by update
    double render_frame = 0.0;  // clip frames, advanced by mix
    bool reported = false;
    bool ended = false;
    VoiceEnd why = VoiceEnd::Finished;
    // The source as it was at the start, for a voice whose source goes before it is
    // reported.
    glm::vec3 start_position{0.0f};
    float start_gain = 0.0f;
    float start_pitch = 1.0f;
    bool start_loop = false;
  };

  AudioSource* find(AudioSourceId id);
  const AudioSource* find(AudioSourceId id) const;
  VoiceId start(AudioSourceId id, const AudioSource& src, ClipRef clip, float scale, bool one_shot);
  void advance(Voice& v, double dt);
  void report_start(Voice& v);
  void render(const Voice& v, float* stereo, std::size_t frames, int sample_rate);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t live_count_ = 0;
  std::vector<Voice> voices_;
  VoiceId next_voice_ = 1;
  AudioListener listener_;
  AudioOutput* output_ = nullptr;
  double time_ = 0.0;
};

// Playback rate of a pitch: below 0.01 plays at 0.01, so no voice lasts forever.
double playback_rate(float pitch);

}  // namespace engine
