#pragma once
// What the player sees of the fight on the HUD: a hit marker when a shot
// lands on an animal, a red flash and a hint towards the attacker when the
// player is struck, and a pulse of the kill counter on each kill. Fades run
// on unscaled time, so a pause does not freeze a flash on screen.

#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class Text;
}

namespace game {

class HitFeedback final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> HitMarker;    // shown a moment per hit
  engine::Handle<engine::SceneObject> DamageFlash;  // full-screen widget, red
  engine::Handle<engine::SceneObject> StrikeHint;   // small widget on a ring round the centre
  engine::Handle<engine::Text> KillText;            // the kill counter
  engine::Handle<engine::SceneObject> Player;       // whose view the hint is relative to
  engine::Handle<engine::SceneObject> Herd;         // the animals (the animal spawner)
  float markerSeconds = 0.25f;
  float flashSeconds = 0.6f;
  float flashAlpha = 0.45f;  // at the moment of the strike
  float hintSeconds = 1.2f;
  float hintRadius = 230.f;  // pixels at 1920x1080, from the screen centre
  float hintReach = 8.f;     // metres: the attacker is the nearest animal this near
  float pulseSeconds = 0.45f;
  float pulseScale = 1.5f;  // the counter's size at the peak of a pulse

  const engine::ClassInfo& class_info() const override;

  // A shot landed on an animal.
  void AnimalHit();
  // The player's health changed to `fraction` of its start; a drop is a strike.
  void HealthChanged(float fraction);

 protected:
  void start() override;
  void update() override;

 private:
  void struck();
  void place_hint();

  float marker_left_ = 0.f;  // seconds
  float flash_left_ = 0.f;
  float hint_left_ = 0.f;
  float pulse_left_ = 0.f;
  float last_health_ = 1.f;
  float base_text_size_ = 0.f;
  std::int32_t seen_kills_ = 0;
  glm::vec3 attacker_{0.f};
  bool has_attacker_ = false;
};

}  // namespace game
