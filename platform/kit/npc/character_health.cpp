/*
 * Damage is taken from a character's hit points until they reach 0, and then its death is carried
 * out. apply_damage stamps the agent, scales the amount, lets react_to choose a target and only
 * then subtracts. die stops the agent, starts the fall and either leaves the body for a delayed
 * removal or replaces it at once. dead_ closes apply_damage to later hits. On an object without an
 * agent, the stamp, scaling, retargeting and stopping drop out, while hit points and death still
 * work.
 */
#include "platform/kit/npc/character_health.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/npc_agent.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/player/player_state.hpp"

namespace kit {
namespace {
constexpr float kPlayerEyeShare = 0.25f;  // of the body capsule's height
}  // namespace

// Animators without a controller, or whose controller lacks the parameter, are skipped, so a body
// of mixed parts can be passed.
void play_death(engine::SceneObject& body) {
  std::vector<engine::AnimatorComponent*> animators;
  body.get_components_in_children(animators);
  for (engine::AnimatorComponent* a : animators) {
    const engine::AnimatorController* c = a->controller();
    if (c != nullptr && c->find_parameter(engine::quadruped_anim::kDead) >= 0)
      a->set_integer(engine::quadruped_anim::kDead, 1);
  }
}

const engine::ClassInfo& CharacterHealth::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<CharacterHealth>("CharacterHealth")
          .field("hitPoints", &CharacterHealth::hitPoints)
          .field("ragdoll", &CharacterHealth::ragdoll)
          .field("deadModel", &CharacterHealth::deadModel)
          .field("removeBodyDelay", &CharacterHealth::removeBodyDelay)
          .field("behindDamageFactor", &CharacterHealth::behindDamageFactor)
          .build();
  return info;
}

void CharacterHealth::apply_damage(float hp, engine::SceneObject* attacker) {
  if (dead_) return;
  const bool from_player =
      attacker != nullptr && attacker->get_component_in_parent<PlayerState>() != nullptr;
  float taken = std::max(hp, 0.f);
  // At the default factor a player's hit of 20 from the blind zone takes 20 x 1.5 = 30; the same
  // hit from another NPC takes 20.
  if (NpcAgent* agent = find_npc_agent(scene_object())) {
    // Every hit while alive, whoever struck it (an unknown cause too).
    agent->set_attacked_time(static_cast<float>(world().clock().game_time()));
    // Read before the reaction: the blind zone is the last sight test's.
    if (from_player && agent->npc_traits().playerIsBehind) taken *= behindDamageFactor;
  }
  // A killing hit passes through here too, so the agent is turned and on_attacked runs before die.
  if (attacker != nullptr) {
    react_to(*attacker, from_player);
    if (on_attacked) on_attacked(*attacker, from_player);
  }
  hitPoints -= taken;
  if (hitPoints <= 0.f) die();
}

// Both branches that pick a target set damaged, which makes later hits return early. An attacker
// that is ignored leaves the flag alone, so a later one can still turn the agent.
void CharacterHealth::react_to(engine::SceneObject& attacker, bool from_player) {
  NpcAgent* agent = find_npc_agent(scene_object());
  if (agent == nullptr) return;
  const NpcTraits mine = agent->npc_traits();
  if (mine.damaged || mine.huntPlayer) return;
  if (from_player) {
    if (mine.ignoreFriendlyFire) return;
    // Not null here: from_player came from this same lookup on the same attacker.
    PlayerState* player = attacker.get_component_in_parent<PlayerState>();
    engine::SceneObject& body = player->scene_object();
    const PlayerMovement* walker = body.get_component<PlayerMovement>();
    // Standing at 1.8 m gives an eye height of 0.25 x 1.8 = 0.45 m, crouched at 1.2 m gives 0.3 m,
    // and a body without the movement component gives 0.
    const float height = walker != nullptr ? walker->capsuleHeight : 0.f;
    agent->set_target_player(body, kPlayerEyeShare * height);
    agent->set_player_attacked(true);
    agent->set_damaged(true);
    return;
  }
  NpcAgent* other = find_npc_agent_in_parent(attacker);
  if (other == nullptr || other == agent) return;
  const NpcTraits theirs = other->npc_traits();
  // Differing numbers are enough, unlike in factions_hostile: a hit from faction 4 turns an NPC of
  // faction 1.
  if (theirs.factionNum == mine.factionNum) return;
  agent->set_target_npc(*other, theirs.eyeHeight);
  agent->set_damaged(true);
}

void CharacterHealth::stop_agent() {
  NpcAgent* agent = find_npc_agent(scene_object());
  if (agent == nullptr) return;
  if (engine::AudioSourceComponent* vocal = agent->npc_vocal_source()) vocal->stop();
  if (NpcRegistry* registry = agent->npc_registry()) registry->remove(*agent);
  if (NpcSpawner* spawner = agent->npc_spawner()) spawner->remove(*agent);
  if (engine::NavAgent* nav = scene_object().get_component<engine::NavAgent>()) {
    nav->is_stopped = true;
    nav->set_enabled(false);
  }
  // This also ends a turn that a move trigger started, since that routine runs on the agent's
  // behaviour.
  agent->npc_behaviour().stop_all_routines();
}

void CharacterHealth::die() {
  // Set before the callbacks, so a handler that damages this character again returns at once from
  // apply_damage.
  dead_ = true;
  if (ragdoll) {
    engine::log_line("Die");
    if (on_ragdoll_kill) on_ragdoll_kill();
  }
  stop_agent();
  play_death(scene_object());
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
  // With no deadModel the body just disappears.
  if (const engine::SceneObject* model = deadModel.get()) {
    const engine::Transform& t = transform();
    engine::SceneObject& copy = world().instantiate(*model, t.position(), t.rotation());
    // Switched on explicitly, so the template itself can be kept inactive.
    copy.set_active(true);
  }
  world().destroy(scene_object());
}

void CharacterHealth::RemoveBody() {
  world().destroy(scene_object());
}

}  // namespace kit
