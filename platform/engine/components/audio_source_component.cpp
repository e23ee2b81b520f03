/*
 * Connects scene objects to the world's audio mixer. A source holds its own settings and an id
 * that is set only between enable and disable; playing first copies the settings to the mixer's
 * source under that id, then starts the voice. With an empty id the playback calls do nothing and
 * the queries return false or zero. Listeners only register with the system and ask it which one
 * is current.
 */
#include "platform/engine/components/audio_source_component.hpp"

#include "platform/engine/components/audio_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

// --- AudioSourceComponent ------------------------------------------------------------------

AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      spatial_blend(other.spatial_blend),
      doppler_level(other.doppler_level),
      bypass_effects(other.bypass_effects),
      bypass_listener_effects(other.bypass_listener_effects),
      bypass_reverb_zones(other.bypass_reverb_zones),
      min_distance(other.min_distance),
      max_distance(other.max_distance),
      rolloff(other.rolloff),
      loop(other.loop),
      play_on_awake(other.play_on_awake),
      mute(other.mute) {}

std::unique_ptr<Component> AudioSourceComponent::clone() const {
  return std::make_unique<AudioSourceComponent>(*this);
}

// Builds a complete value from the component, whether or not it is in the mixer. A new setting has
// to be added here, in push() and in the copy constructor, or one of the paths loses it.
AudioSource AudioSourceComponent::settings() const {
  AudioSource s;
  s.clip = clip;
  s.volume = volume;
  s.pitch = pitch;
  s.spatial_blend = spatial_blend;
  s.doppler_level = doppler_level;
  s.bypass_effects = bypass_effects;
  s.bypass_listener_effects = bypass_listener_effects;
  s.bypass_reverb_zones = bypass_reverb_zones;
  s.min_distance = min_distance;
  s.max_distance = max_distance;
  s.rolloff = rolloff;
  s.loop = loop;
  s.play_on_awake = play_on_awake;
  s.mute = mute;
  s.position = transform().position();
  return s;
}

bool AudioSourceComponent::push() {
  if (id_.empty()) return false;
  // The id alone is not enough: the mixer may no longer hold a source for it, and then nothing is
  // copied and the play calls stop there.
  AudioSource* s = world().system<AudioSystem>().mixer().source(id_);
  if (s == nullptr) return false;
  // Field by field, so that an unchanged clip costs no reference count traffic.
  if (s->clip != clip) s->clip = clip;
  s->volume = volume;
  s->pitch = pitch;
  s->spatial_blend = spatial_blend;
  s->doppler_level = doppler_level;
  s->bypass_effects = bypass_effects;
  s->bypass_listener_effects = bypass_listener_effects;
  s->bypass_reverb_zones = bypass_reverb_zones;
  s->min_distance = min_distance;
  s->max_distance = max_distance;
  s->rolloff = rolloff;
  s->loop = loop;
  s->play_on_awake = play_on_awake;
  s->mute = mute;
  // The position is read from the transform at this moment, so a sound played right after a move
  // starts from the new place.
  s->position = transform().position();
  return true;
}

void AudioSourceComponent::play() {
  if (push()) world().system<AudioSystem>().mixer().play(id_);
}

void AudioSourceComponent::play_to_end() {
  // Hands over the component rather than its id, unlike the other play calls, which go straight to
  // the mixer.
  if (push()) world().system<AudioSystem>().play_to_end(*this);
}

void AudioSourceComponent::play_one_shot(ClipRef one_shot, float volume_scale) {
  // The push comes first so that the extra voice is started with the current settings; the main
  // clip may be null here.
  if (push())
    world().system<AudioSystem>().mixer().play_one_shot(id_, std::move(one_shot), volume_scale);
}

void AudioSourceComponent::stop() {
  // No push is needed, as ending voices does not depend on the settings.
  if (!id_.empty()) world().system<AudioSystem>().mixer().stop(id_);
}

bool AudioSourceComponent::is_playing() const {
  return !id_.empty() && world().system<AudioSystem>().mixer().is_playing(id_);
}

std::size_t AudioSourceComponent::voice_count() const {
  return id_.empty() ? 0 : world().system<AudioSystem>().mixer().voice_count(id_);
}

float AudioSourceComponent::gain_at_listener() const {
  if (id_.empty()) return 0.0f;
  AudioMixer& m = world().system<AudioSystem>().mixer();
  // Uses the component's present fields, not the mixer's copy, so a volume changed since the last
  // push already counts.
  const AudioSource s = settings();
  return m.contains(id_) ? engine::gain_at_listener(s, m.listener().position) : 0.0f;
}

void AudioSourceComponent::on_enable() {
  AudioSystem& system = world().system<AudioSystem>();
  // The id must be stored before play(), because push() gives up on an empty one and the clip
  // would not start.
  id_ = system.add(*this);
  if (play_on_awake && clip != nullptr) play();
}

void AudioSourceComponent::on_disable() {
  // The source is removed while its id is still set; clearing it afterwards turns later calls on
  // this component into no-ops.
  if (AudioSystem* s = world().find_system<AudioSystem>()) s->remove(*this);
  id_ = AudioSourceId{};
}

// --- AudioListenerComponent ----------------------------------------------------------------

std::unique_ptr<Component> AudioListenerComponent::clone() const {
  return std::make_unique<AudioListenerComponent>(*this);
}

bool AudioListenerComponent::is_current() const {
  // Without an audio system no listener is current, and the answer is false.
  const AudioSystem* s = world().find_system<AudioSystem>();
  return s != nullptr && s->listener() == this;
}

void AudioListenerComponent::on_enable() {
  world().system<AudioSystem>().add_listener(*this);
}

void AudioListenerComponent::on_disable() {
  // As with sources, a world without the system is tolerated on the way out.
  if (AudioSystem* s = world().find_system<AudioSystem>()) s->remove_listener(*this);
}

}  // namespace engine
