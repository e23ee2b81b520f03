/*
 * Drives the on-screen feedback for hits, damage and kills. AnimalHit() and HealthChanged() only
 * start effects: they set a countdown and switch a widget on, and update() runs the countdowns,
 * fades or moves the widgets and switches them off. Kills are not reported here; update() notices
 * them by comparing the controller's counter with the last value seen. Every scene reference is
 * checked before use, so a missing widget drops its own effect and leaves the others working.
 */
#include "game/level/hit_feedback.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/level/game_controller.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {

const engine::ClassInfo& HitFeedback::class_info() const {
  using H = HitFeedback;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<H>("HitFeedback")
                                            .field("HitMarker", &H::HitMarker)
                                            .field("DamageFlash", &H::DamageFlash)
                                            .field("StrikeHint", &H::StrikeHint)
                                            .field("KillText", &H::KillText)
                                            .field("Player", &H::Player)
                                            .field("Herd", &H::Herd)
                                            .field("markerSeconds", &H::markerSeconds)
                                            .field("flashSeconds", &H::flashSeconds)
                                            .field("flashAlpha", &H::flashAlpha)
                                            .field("hintSeconds", &H::hintSeconds)
                                            .field("hintRadius", &H::hintRadius)
                                            .field("hintReach", &H::hintReach)
                                            .field("pulseSeconds", &H::pulseSeconds)
                                            .field("pulseScale", &H::pulseScale)
                                            .op("AnimalHit", &H::AnimalHit)
                                            .op("HealthChanged", &H::HealthChanged)
                                            .build();
  return info;
}

void HitFeedback::start() {
  // The unpulsed size has to be read before any pulse changes it, since each pulse scales from
  // this value and returns to it.
  if (engine::Text* t = KillText.get()) base_text_size_ = t->size;
  // Kills already counted at this point become the baseline and start no pulse.
  if (GameController* gc = GameController::_instance.get()) seen_kills_ = gc->Enemieskilled;
}

void HitFeedback::AnimalHit() {
  marker_left_ = markerSeconds;
  if (engine::SceneObject* m = HitMarker.get()) m->set_active(true);
}

void HitFeedback::HealthChanged(float fraction) {
  // Only a fall counts as a strike: 0.8 to 0.6 flashes, while 0.6 to 0.9 just records the new
  // value for the next comparison.
  const bool dropped = fraction < last_health_;
  last_health_ = fraction;
  if (dropped) struck();
}

void HitFeedback::struck() {
  flash_left_ = flashSeconds;
  if (engine::SceneObject* f = DamageFlash.get()) {
    if (auto* w = f->get_component<engine::Widget>()) w->background.a = flashAlpha;
    f->set_active(true);
  }
  // The kit reports a strike without its source: the nearest live animal
  // within reach is taken for it, and with none near no hint shows.
  has_attacker_ = false;
  const engine::SceneObject* player = Player.get();
  const engine::SceneObject* herd = Herd.get();
  if (player == nullptr || herd == nullptr) return;
  const glm::vec3 me = player->transform().position();
  // Distances are compared squared, which spares a square root per animal; best shrinks as nearer
  // ones are found.
  float best = hintReach * hintReach;
  const engine::Transform& animals = herd->transform();
  for (std::size_t i = 0; i < animals.child_count(); ++i) {
    const engine::SceneObject& a = animals.child(static_cast<std::ptrdiff_t>(i)).scene_object();
    if (!a.active_in_hierarchy()) continue;
    const glm::vec3 d = a.transform().position() - me;
    // Height is left out, so an animal 3 m away in x and 4 m in z counts as 25 whatever the slope
    // between them.
    const float d2 = d.x * d.x + d.z * d.z;
    // Keeps the position rather than the animal, so the hint goes on pointing at where it stood
    // when the strike landed.
    if (d2 <= best) best = d2, attacker_ = a.transform().position(), has_attacker_ = true;
  }
  if (!has_attacker_) return;
  hint_left_ = hintSeconds;
  if (engine::SceneObject* h = StrikeHint.get()) h->set_active(true);
  place_hint();
}

// Screen angle of the attacker: 0 straight ahead (top of the screen),
// clockwise to the right, from the player's heading.
void HitFeedback::place_hint() {
  engine::SceneObject* hint = StrikeHint.get();
  const engine::SceneObject* player = Player.get();
  if (hint == nullptr || player == nullptr) return;
  auto* w = hint->get_component<engine::Widget>();
  if (w == nullptr) return;
  const glm::vec3 f = player->transform().forward();
  const glm::vec3 to = attacker_ - player->transform().position();
  const float heading = std::atan2(f.x, f.z);
  // The difference may leave the range -pi to pi, which is harmless because only its sine and
  // cosine are used. Facing +z with the attacker towards +x gives 90 degrees and an offset of
  // (hintRadius, 0).
  const float bearing = std::atan2(to.x, to.z) - heading;
  const glm::vec2 size = w->rect.offset_max - w->rect.offset_min;
  const glm::vec2 at = hintRadius * glm::vec2(std::sin(bearing), std::cos(bearing));
  w->rect = engine::UiRect::centred({0.5f, 0.5f}, size, at);
}

void HitFeedback::update() {
  // Unscaled time lets the effects run out even while a pause holds the time scale at 0.
  const float dt = world().clock().unscaled_dt();
  // The first test keeps an expired countdown from running on, so the marker is switched off once
  // per hit.
  if (marker_left_ > 0.f && (marker_left_ -= dt) <= 0.f)
    if (engine::SceneObject* m = HitMarker.get()) m->set_active(false);
  if (flash_left_ > 0.f) {
    flash_left_ = std::max(0.f, flash_left_ - dt);
    if (engine::SceneObject* f = DamageFlash.get()) {
      if (auto* w = f->get_component<engine::Widget>())
        w->background.a = flashAlpha * flash_left_ / std::max(flashSeconds, 1e-3f);
      if (flash_left_ <= 0.f) f->set_active(false);
    }
  }
  if (hint_left_ > 0.f) {
    hint_left_ = std::max(0.f, hint_left_ - dt);
    place_hint();  // follows the player's turning
    if (hint_left_ <= 0.f)
      if (engine::SceneObject* h = StrikeHint.get()) h->set_active(false);
  }

  if (GameController* gc = GameController::_instance.get(); gc != nullptr) {
    // Several kills in one frame give one pulse, and a kill during a pulse restarts it.
    if (gc->Enemieskilled > seen_kills_) pulse_left_ = pulseSeconds;
    seen_kills_ = gc->Enemieskilled;
  }
  if (engine::Text* t = KillText.get(); t != nullptr && base_text_size_ > 0.f) {
    if (pulse_left_ > 0.f) {
      pulse_left_ = std::max(0.f, pulse_left_ - dt);
      // Up quickly, back down slowly: the peak is at a quarter of the pulse.
      const float t01 = 1.f - pulse_left_ / std::max(pulseSeconds, 1e-3f);
      // Reaches 1 at t01 = 0.25, is back to 0.5 at 0.625 and ends at 0, which restores the base
      // size.
      const float rise = t01 < 0.25f ? t01 / 0.25f : 1.f - (t01 - 0.25f) / 0.75f;
      t->size = base_text_size_ * (1.f + (pulseScale - 1.f) * rise);
      t->color = glm::mix(glm::vec4(1.f), glm::vec4(1.f, 0.82f, 0.3f, 1.f), rise);
    } else if (t->size != base_text_size_) {
      // Outside a pulse, a size set by other code is put back here.
      t->size = base_text_size_;
      t->color = glm::vec4(1.f);
    }
  }
}

}  // namespace game
