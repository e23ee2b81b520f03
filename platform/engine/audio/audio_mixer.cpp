/*
 * Keeps sources in reusable slots and voices in one list ordered by their start. Voices refer to a
 * source by id and look it up again on each use, so settings changed between frames affect sounds
 * already playing. Starting and stopping only add or flag voices; update() alone advances them,
 * tells the output and erases the ended ones.
 */
#include "platform/engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

// Zero and negative pitches are raised too: at pitch 0 a one-second clip runs for 100 seconds.
double playback_rate(float pitch) {
  return std::max(0.01, static_cast<double>(pitch));
}

AudioSourceId AudioMixer::add(const AudioSource& source) {
  std::uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    // Growth may move the slots, so a pointer obtained from source() must not be kept across
    // add().
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.source = source;
  s.live = true;
  ++live_count_;
  // A reused slot already had its generation raised by remove(), so ids of earlier occupants do
  // not match this one.
  return {slot, s.generation};
}

bool AudioMixer::remove(AudioSourceId id) {
  if (find(id) == nullptr) return false;
  // Has to precede the generation change, so that no voice is left running with an id that find()
  // rejects. advance() relies on this.
  stop(id);
  Slot& s = slots_[id.slot];
  s.live = false;
  s.source = AudioSource{};
  // Generation 0 means "no source", so it is skipped when the counter wraps.
  if (++s.generation == 0) s.generation = 1;
  free_slots_.push_back(id.slot);
  --live_count_;
  return true;
}

AudioSource* AudioMixer::find(AudioSourceId id) {
  if (id.empty() || id.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[id.slot];
  return s.live && s.generation == id.generation ? &s.source : nullptr;
}

const AudioSource* AudioMixer::find(AudioSourceId id) const {
  // The cast is sound because the non-const overload modifies nothing.
  return const_cast<AudioMixer*>(this)->find(id);
}

VoiceId AudioMixer::start(AudioSourceId id, const AudioSource& src, ClipRef clip, float scale,
                          bool one_shot) {
  Voice v;
  v.id = next_voice_++;
  v.source = id;
  v.clip = std::move(clip);
  v.volume_scale = std::max(0.0f, scale);
  v.one_shot = one_shot;
  v.start_position = src.position;
  // A snapshot for report_start(), which falls back on it if the source is removed before the next
  // update.
  v.start_gain = gain_at_listener(src, listener_.position) * v.volume_scale;
  v.start_pitch = src.pitch;
  v.start_loop = !one_shot && src.loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

VoiceId AudioMixer::play(AudioSourceId id) {
  const AudioSource* src = find(id);
  if (src == nullptr || src->clip == nullptr) return 0;
  for (Voice& v : voices_) {
    // Only the previous main voice is cut; one-shots of the same source play on.
    if (v.source == id && !v.one_shot && !v.ended) {
      v.ended = true;
      v.why = VoiceEnd::Stopped;
    }
  }
  return start(id, *src, src->clip, 1.0f, false);
}

VoiceId AudioMixer::play_one_shot(AudioSourceId id, ClipRef clip, float volume_scale) {
  const AudioSource* src = find(id);
  if (src == nullptr || clip == nullptr) return 0;
  return start(id, *src, std::move(clip), volume_scale, true);
}

// Voices are flagged, not erased, so that the next update() can still report their end.
void AudioMixer::stop(AudioSourceId id) {
  for (Voice& v : voices_) {
    if (v.source == id && !v.ended) {
      v.ended = true;
      v.why = VoiceEnd::Stopped;
    }
  }
}

std::size_t AudioMixer::voice_count(AudioSourceId id) const {
  return static_cast<std::size_t>(std::count_if(
      voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == id && !v.ended; }));
}

std::size_t AudioMixer::voice_count() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

void AudioMixer::voiced_sources(std::vector<AudioSourceId>& out) const {
  for (const Voice& v : voices_)
    if (!v.ended) out.push_back(v.source);
}

float AudioMixer::listener_gain(AudioSourceId id) const {
  const AudioSource* src = find(id);
  return src ? gain_at_listener(*src, listener_.position) : 0.0f;
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::voices() const {
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_) {
    if (v.ended) continue;
    const AudioSource* src = find(v.source);
    const float gain = src ? gain_at_listener(*src, listener_.position) * v.volume_scale : 0.0f;
    out.push_back({v.id, v.source, v.clip, v.clip_time, v.one_shot, gain});
  }
  return out;
}

void AudioMixer::advance(Voice& v, double dt) {
  const AudioSource* src = find(v.source);
  assert(src != nullptr && "a voice ends with its source");
  // Clip time runs at the pitch: a step of 0.1 s at pitch 2 moves 0.2 s through the clip.
  v.clip_time += dt * playback_rate(src->pitch);
  const double len = v.clip->length();
  if (!v.one_shot && src->loop && len > 0.0) {
    // The overshoot is kept so the loop stays in time: in a 2 s clip, 2.1 becomes 0.1 rather than
    // 0.
    v.clip_time = std::fmod(v.clip_time, len);
  } else if (v.clip_time >= len - 1e-9) {
    // The tolerance keeps a sum of steps that should land exactly on the end from
    // falling a rounding error short of it.
    v.ended = true;
    v.why = VoiceEnd::Finished;
  }
}

void AudioMixer::report_start(Voice& v) {
  v.reported = true;
  VoiceStarted e{.voice = v.id,
                 .source = v.source,
                 .clip = v.clip,
                 .position = v.start_position,
                 .gain = v.start_gain,
                 .pitch = v.start_pitch,
                 .loop = v.start_loop,
                 .one_shot = v.one_shot,
                 .time = time_};
  // A voice still running is described with current values. One already ended keeps the snapshot,
  // as its source may be gone.
  if (const AudioSource* src = find(v.source); src != nullptr && !v.ended) {
    e.position = src->position;
    e.gain = gain_at_listener(*src, listener_.position) * v.volume_scale;
    e.pitch = src->pitch;
    e.loop = !v.one_shot && src->loop;
  }
  // A clip without frames ends at once, even when looping; the caller's loop then reports the stop
  // in the same pass.
  if (v.clip->frame_count() == 0 && !v.ended) {
    v.ended = true;
    v.why = VoiceEnd::Finished;
  }
  if (output_) output_->voice_started(e);
}

void AudioMixer::update(double dt) {
  assert(dt >= 0.0);
  time_ += dt;
  // Runs before the reporting loop, so a voice started since the last update does not advance by a
  // step it did not play through.
  for (Voice& v : voices_) {
    if (v.reported && !v.ended) advance(v, dt);
  }
  for (Voice& v : voices_) {
    if (!v.reported) report_start(v);
    if (v.ended && output_) output_->voice_stopped({v.id, v.source, v.why, time_});
  }
  // Comes last, after the output has been told, so each end is reported once. Ended voices are
  // dropped even when there is no output.
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

}  // namespace engine
