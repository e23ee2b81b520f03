/*
 * The player's entry into a trigger collider becomes a move order for one NPC. on_trigger_enter
 * lets only the player through, and Activate claims the NPC, sends it off and starts its turn. The
 * claim is the agent's own followed flag, so triggers that name the same NPC share it and the
 * first to fire takes it.
 */
#include "platform/kit/npc/move_trigger.hpp"

#include "platform/engine/components/collider.hpp"
#include "platform/kit/npc/npc_agent.hpp"
#include "platform/kit/player/player_state.hpp"

namespace kit {

const engine::ClassInfo& MoveTrigger::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<MoveTrigger>("MoveTrigger")
                                            .field("npcToMove", &MoveTrigger::npcToMove)
                                            .field("movePosition", &MoveTrigger::movePosition)
                                            .field("lookPosition", &MoveTrigger::lookPosition)
                                            .field("runToPos", &MoveTrigger::runToPos)
                                            .field("leadPlayer", &MoveTrigger::leadPlayer)
                                            .field("rotationSpeed", &MoveTrigger::rotationSpeed)
                                            .field("turnTimer", &MoveTrigger::turnTimer)
                                            .op("Activate", &MoveTrigger::Activate)
                                            .build();
  return info;
}

// The player state is looked for upward, so a collider on a child of the player counts too.
void MoveTrigger::on_trigger_enter(engine::Collider& other) {
  if (other.scene_object().get_component_in_parent<PlayerState>() == nullptr) return;
  Activate();
}

void MoveTrigger::Activate() {
  engine::SceneObject* npc = npcToMove.get();
  NpcAgent* agent = npc != nullptr ? find_npc_agent(*npc) : nullptr;
  if (agent == nullptr || agent->npc_traits().followed) return;
  const engine::SceneObject* dest = movePosition.get();
  // Checked before the claim: without a destination the NPC stays free for another trigger.
  if (dest == nullptr) return;
  agent->set_followed(true);
  agent->set_lead_player(leadPlayer);
  agent->GoToPosition(dest->transform().position(), runToPos);
  if (const engine::SceneObject* look = lookPosition.get()) {
    engine::Behaviour& b = agent->npc_behaviour();
    // A turn still running under this name is ended first, so two routines don't rotate the NPC at
    // once.
    b.stop_routine("RotateTowards");
    b.start_routine("RotateTowards", agent->RotateTowards(look->transform().position(),
                                                          rotationSpeed, turnTimer, false));
  }
}

}  // namespace kit
