/*
 * One strike is tried at the agent's current target, and the result tells whether it was dealt.
 * The target must be active, the delay over and the distance within range before damage goes to a
 * player state or, failing that, to a character health. Refused tries leave last_strike_ alone, so
 * they cost no delay.
 */
#include "platform/kit/npc/npc_attack.hpp"

#include <glm/geometric.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/npc_agent.hpp"
#include "platform/kit/player/player_state.hpp"

namespace kit {

const engine::ClassInfo& NpcAttack::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<NpcAttack>("NpcAttack")
                                            .field("range", &NpcAttack::range)
                                            .field("damage", &NpcAttack::damage)
                                            .field("minDelay", &NpcAttack::minDelay)
                                            .op("Fire", &NpcAttack::Fire)
                                            .build();
  return info;
}

bool NpcAttack::fire() {
  const NpcAgent* agent = find_npc_agent(scene_object());
  if (agent == nullptr) return false;
  engine::SceneObject* target = agent->npc_target();
  if (target == nullptr || !target->active_in_hierarchy()) return false;
  const double now = world().clock().game_time();
  // With minDelay 0.5 and a strike at 10.0, a try at 10.4 is refused and one at 10.5 passes; 0 or
  // less turns the delay off.
  if (minDelay > 0.f && now < last_strike_ + static_cast<double>(minDelay)) return false;
  if (glm::distance(target->transform().position(), transform().position()) > range) return false;

  // The player's body or its lean point: through the player state.
  if (PlayerState* player = target->get_component_in_parent<PlayerState>()) {
    if (player->dead()) return false;
    last_strike_ = now;
    player->damage(damage);
    return true;
  }
  // Another NPC: through its health, with this NPC as the attacker.
  if (CharacterHealth* health = target->get_component_in_parent<CharacterHealth>()) {
    // A ragdoll stays in the scene for removeBodyDelay seconds, so a dead character can still be
    // the target.
    if (health->dead()) return false;
    last_strike_ = now;
    health->apply_damage(damage, &scene_object());
    return true;
  }
  return false;
}

}  // namespace kit
