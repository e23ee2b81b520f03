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

AudioSourceId AudioSystem::add(AudioSourceComponent& s) {
  const AudioSourceId id = mixer_.add(s.settings());
  if (names_.size() <= id.slot) names_.resize(id.slot + 1);
  names_[id.slot] = {id.generation, s.scene_object().name()};
  sources_.push_back(&s);
  return id;
}

void AudioSystem::remove(AudioSourceComponent& s) {
  if (s.id_.empty()) return;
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
  for (AudioSourceComponent* s : sources_) s->push();
  if (!listeners_.empty()) {
    const Transform& t = listeners_.back()->transform();
    mixer_.set_listener({t.position(), t.rotation()});
  }
  mixer_.update(owner_.clock().unscaled_dt());
}

}  // namespace engine
