// The animal's two sound sources: footsteps paced by its gait, and vocal
// clips (alerts, taunts, answers to use commands, jokes).

#include "game/ai/ai.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/world.hpp"

namespace game {
namespace {

constexpr float kMaxDistance = 10.f;   // m, linear roll-off to silence
constexpr float kRapidCommand = 0.5f;  // s between use commands that count toward a joke

engine::AudioSourceComponent& add_source(engine::SceneObject& g, float volume) {
  auto& s = g.add_component<engine::AudioSourceComponent>();
  s.spatial_blend = 1.f;
  s.volume = volume;
  s.pitch = 1.f;
  s.doppler_level = 0.f;
  s.bypass_effects = true;
  s.bypass_listener_effects = true;
  s.bypass_reverb_zones = true;
  s.max_distance = kMaxDistance;
  s.rolloff = engine::AudioRolloff::Linear;
  s.play_on_awake = false;
  return s;
}

}  // namespace

// Two sources, so that setting pitch and volume for a step does not alter a vocal clip still
// playing.
void AI::add_sources() {
  footstepsFx = &add_source(scene_object(), footStepVol);
  vocalFx = &add_source(scene_object(), vocalVol);
}

// Lowers the pitch by up to 6 percent at random so that repeats differ. Volume is the caller's:
// taunt() and alert() set it first, while answers and jokes use whatever was set last.
void AI::vocal_play(const engine::ClipRef& clip) {
  engine::AudioSourceComponent& vocal = *vocalFx;
  vocal.clip = clip;
  vocal.pitch = world().random().range_float(0.94f, 1.f);
  vocal.spatial_blend = 1.f;
  vocal.play_one_shot(clip);
}

engine::Routine AI::PlayFootSteps() {
  co_await engine::reads(&footSteps, &stepInterval);
  for (;;) {
    if (!footSteps.empty() && stepInterval > 0.f) {
      engine::AudioSourceComponent& steps = *footstepsFx;
      steps.pitch = 1.f;
      steps.volume = footStepVol;
      // The upper bound has to be exclusive, as the result is used as an index: 4 clips give 0 to
      // 3.
      const int i = world().random().range_int(0, static_cast<int>(footSteps.size()));
      steps.clip = footSteps[static_cast<std::size_t>(i)];
      steps.play_one_shot(steps.clip);
    }
    // The interval is read afresh after each wait, so a change of gait takes effect from the next
    // step. While standing, it is checked every frame.
    if (stepInterval > 0.f)
      co_await engine::wait_seconds(stepInterval);
    else
      co_await engine::next_frame();
  }
}

void AI::taunt() {
  if (!(now() > lastTauntTime + tauntDelay)) return;
  const float r = world().random().value();
  // An animal with alert clips does not taunt until it has given its alert. A failed draw leaves
  // lastTauntTime alone, so the next call may draw again at once.
  if (r < tauntChance && (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
    vocalFx->volume = tauntVol;
    const int i = world().random().range_int(0, static_cast<int>(tauntSnds.size()));
    vocal_play(tauntSnds[static_cast<std::size_t>(i)]);
    lastTauntTime = now();
  }
}

void AI::alert() {
  // Sounds once, then stays silent for as long as alertTaunt is set. It also restarts the taunt
  // delay, keeping a taunt from following straight on.
  if (alertTaunt || alertSnds.empty()) return;
  vocalFx->volume = alertVol;
  const int i = world().random().range_int(0, static_cast<int>(alertSnds.size()));
  vocal_play(alertSnds[static_cast<std::size_t>(i)]);
  lastTauntTime = now();
  alertTaunt = true;
}

// A 3 s clip begun at 20 s counts as sounding up to and including 23 s; the answers below stay
// silent for that time.
bool AI::joke_sounding() const {
  return jokeFx && !(now() > jokePlaying + static_cast<float>(jokeFx->length()));
}

void AI::stay_answer() {
  if ((!stayFx1 && !stayFx2) || joke_sounding()) return;
  const float r = world().random().value();
  vocal_play(r <= 0.5f ? stayFx2 : stayFx1);
}

void AI::follow_answer() {
  if ((!followFx1 && !followFx2) || joke_sounding()) return;
  const float r = world().random().value();
  vocal_play(r <= 0.5f ? followFx2 : followFx1);
}

// Counts presses less than 0.5 s apart. With jokeActivate 3, presses at 0, 0.3, 0.6 and 0.9 s
// bring the count to 4 and the joke plays on the fourth. A longer gap resets the count, and the
// late press itself is not counted. CommandNPC calls this only when jokeFx is set.
void AI::joke_counter() {
  // Makes the gap zero for the first press of a series, which therefore cannot fail the test
  // below.
  if (jokeCount == 0) talkedTime = now();
  if (now() >= talkedTime + kRapidCommand) {
    jokeCount = 0;
    return;
  }
  talkedTime = now();
  ++jokeCount;
  if (jokeCount > jokeActivate) {
    const bool second = jokeFx2 && world().random().value() <= 0.5f;
    vocal_play(second ? jokeFx2 : jokeFx);
    jokePlaying = now();
    jokeCount = 0;
  }
}

}  // namespace game
