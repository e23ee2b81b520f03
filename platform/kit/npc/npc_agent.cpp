/*
 * Both lookups search a scene object's components for the NpcAgent interface, not a concrete
 * class.
 */
#include "platform/kit/npc/npc_agent.hpp"

namespace kit {

NpcAgent* find_npc_agent(const engine::SceneObject& object) {
  return object.get_component<NpcAgent>();
}

NpcAgent* find_npc_agent_in_parent(const engine::SceneObject& object) {
  return object.get_component_in_parent<NpcAgent>();
}

}  // namespace kit
