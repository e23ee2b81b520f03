#include "platform/engine/components/audio_system.hpp"

#include <algorithm>

#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : owner_(world), mixer_(&recording_) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::set_output(AudioOutput* output) {
  mixer_.set_output(output != nullptr ? output : &recording_);
}

void AudioSystem::name_slot(AudioSourceId id, const std::string& name) {
  if (names_.size() <= id.slot) names_.resize(id.slot + 1);
  names_[id.slot] = {id.generation, name};
}

AudioSourceId AudioSystem::add(AudioSourceComponent& s) {
  const AudioSourceId id = mixer_.add(s.settings());
  name_slot(id, s.scene_object().name());
  sources_.push_back(&s);
  if (by_slot_.size() <= id.slot) by_slot_.resize(id.slot + 1, nullptr);
  by_slot_[id.slot] = &s;
  return id;
}

void AudioSystem::play_to_end(const AudioSourceComponent& s) {
  AudioSource settings = s.settings();
  settings.loop = false;
  const AudioSourceId id = mixer_.add(settings);
  name_slot(id, s.scene_object().name());
  if (mixer_.play(id) == 0) {
    mixer_.remove(id);
    return;
  }
  playing_to_end_.push_back(id);
}

void AudioSystem::remove(AudioSourceComponent& s) {
  if (s.id_.empty()) return;
  if (s.id_.slot < by_slot_.size() && by_slot_[s.id_.slot] == &s) by_slot_[s.id_.slot] = nullptr;
  mixer_.remove(s.id_);
  std::erase(sources_, &s);
}

const std::string& AudioSystem::object_name(AudioSourceId id) const {
  static const std::string unknown;
  if (id.empty() || id.slot >= names_.size() || names_[id.slot].generation != id.generation)
    return unknown;
  return names_[id.slot].name;
}

void AudioSystem::add_listener(AudioListenerComponent& l) {
  if (l.listed_) return;
  l.listed_ = true;
  listeners_.push_back(&l);
}

void AudioSystem::remove_listener(AudioListenerComponent& l) {
  if (!l.listed_) return;
  l.listed_ = false;
  std::erase(listeners_, &l);
}

const AudioListenerComponent* AudioSystem::listener() const {
  return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioSystem::audio_phase() {
  // Only a source with a voice is heard, so only those hand the mixer their settings and
  // where they are now; a silent one hands them over as it starts one (play, play_one_shot),
  // so the mixer never starts a voice from stale settings. Most of a herd's thousands of
  // sources are silent in any frame.
  voiced_.clear();
  mixer_.voiced_sources(voiced_);
  for (const AudioSourceId id : voiced_) {
    if (id.slot >= by_slot_.size()) continue;  // a play_to_end copy: settings are its own
    if (AudioSourceComponent* s = by_slot_[id.slot]; s != nullptr && s->id_ == id) s->push();
  }
  if (!listeners_.empty()) {
    const Transform& t = listeners_.back()->transform();
    mixer_.set_listener({t.position(), t.rotation()});
  }
  mixer_.update(owner_.clock().unscaled_dt());
  std::erase_if(playing_to_end_, [this](AudioSourceId id) {
    if (mixer_.is_playing(id)) return false;
    mixer_.remove(id);
    return true;
  });
}

}  // namespace engine
