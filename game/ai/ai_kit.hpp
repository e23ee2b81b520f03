#pragma once
// What the agent reads of the character kit and the camera rig, in one place:
// the player's movement controller, weapons, the NPC registry, the attack
// component and waypoint groups.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/core/handle.hpp"

namespace engine {
class Collider;
class SceneObject;
class World;
}  // namespace engine

namespace kit {
class NpcAttack;
class NpcRegistry;
class PlayerMovement;
class WaypointGroup;
class Weapon;
class WeaponInventory;
}  // namespace kit

namespace game {
class AI;
}

namespace game::ai_kit {

// The camera rig's player body object; ends the operation when there is no rig.
engine::SceneObject& rig_player(engine::World& world);
engine::SceneObject* rig_weapon(engine::World& world);
kit::WeaponInventory* rig_inventory(engine::World& world);

bool has_capsule(const kit::PlayerMovement& walker);
engine::Collider* capsule(const kit::PlayerMovement& walker);
float capsule_height(const kit::PlayerMovement& walker);
engine::SceneObject* lean_point(const kit::PlayerMovement& walker);
engine::Collider* lean_collider(const kit::PlayerMovement& walker);
float lean_amount(const kit::PlayerMovement& walker);
float drop_time(const kit::PlayerMovement& walker);
bool sprinting(const kit::PlayerMovement& walker);

kit::Weapon* current_weapon(const kit::WeaponInventory& inventory);
float burst_start(const kit::Weapon& weapon);
bool silenced(const kit::Weapon& weapon);

kit::NpcRegistry* registry_on(engine::SceneObject* manager);
void register_agent(kit::NpcRegistry& registry, AI& agent);
void closest_target(kit::NpcRegistry& registry, AI& agent, glm::vec3 position, float range,
                    std::int32_t faction);
void fire(kit::NpcAttack& attack);

engine::SceneObject* waypoint(const kit::WaypointGroup& group, int index);
int waypoint_count(const kit::WaypointGroup& group);
// -1 when the waypoint is not in the group.
int waypoint_index(const kit::WaypointGroup& group, const engine::SceneObject& waypoint);

}  // namespace game::ai_kit
