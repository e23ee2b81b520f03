/*
 * Takes damage for a character, reports who attacked it, and carries out its death once. Damage
 * leads to death, which tells the listeners and then either leaves the body limp until a delayed
 * removal or swaps it for a dead model straight away. The dead flag closes the damage path for
 * good, so a limp body takes no more hits.
 */
#include "platform/kit/player/character_health.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/kit/player/player_state.hpp"

namespace kit {

const engine::ClassInfo& CharacterHealth::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<CharacterHealth>("CharacterHealth")
          .field("hitPoints", &CharacterHealth::hitPoints)
          .field("ragdoll", &CharacterHealth::ragdoll)
          .field("deadModel", &CharacterHealth::deadModel)
          .field("removeBodyDelay", &CharacterHealth::removeBodyDelay)
          .build();
  return info;
}

void CharacterHealth::apply_damage(float hp, engine::SceneObject* attacker) {
  if (dead_) return;
  if (attacker != nullptr && on_attacked)
    on_attacked(*attacker, attacker->get_component_in_parent<PlayerState>() != nullptr);
  // Not clamped at 0: 30 hit points less 50 leaves -20, and anything at or below 0 is death.
  hitPoints -= std::max(hp, 0.f);
  if (hitPoints <= 0.f) die();
}

void CharacterHealth::die() {
  // Set before the callbacks run, so damage dealt from inside one of them cannot start a second
  // death.
  dead_ = true;
  if (ragdoll) {
    engine::log_line("Die");
    if (on_ragdoll_kill) on_ragdoll_kill();
  }
  if (on_death) on_death();

  if (ragdoll) {
    // The body goes limp where it fell: shots and sight rays pass through it
    // until it is removed.
    std::vector<engine::Collider*> colliders;
    scene_object().get_components_in_children(colliders);
    for (engine::Collider* c : colliders) c->set_enabled(false);
    invoke(&CharacterHealth::RemoveBody, "RemoveBody", removeBodyDelay);
    return;
  }
  if (const engine::SceneObject* model = deadModel.get()) {
    const engine::Transform& t = transform();
    engine::SceneObject& copy = world().instantiate(*model, t.position(), t.rotation());
    // Activated explicitly, so the copy shows even when the model it was made from is kept
    // inactive.
    copy.set_active(true);
  }
  world().destroy(scene_object());
}

void CharacterHealth::RemoveBody() {
  world().destroy(scene_object());
}

}  // namespace kit
