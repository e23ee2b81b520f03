// The agent's side of the kit: what it reads of the player, the weapons, the
// registry and waypoint groups, and what the kit's NPC components read and
// write of it.

#include "game/ai/ai_kit.hpp"

#include "game/ai/ai.hpp"
#include "game/camera/camera_control.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/npc_attack.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/npc/player_senses.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game {
namespace ai_kit {
namespace {

// The camera rig on the main camera (or, without a main camera, any rig).
const CameraControl& rig(engine::World& world) {
  const CameraControl* control = nullptr;
  if (const engine::Camera* main = world.system<engine::RenderState>().main_camera())
    control = main->scene_object().get_component<CameraControl>();
  // Also reached when the main camera exists but carries no rig. If the whole world has none, the
  // throw below means callers never get a null to test.
  if (control == nullptr) control = world.find_object_of_type<CameraControl>();
  if (control == nullptr) throw engine::MissingReference("no camera rig on the main camera");
  return *control;
}

}  // namespace

engine::SceneObject& rig_player(engine::World& world) {
  return *rig(world).playerObj;
}

// The rig takes its weapon object from the player state at its own start;
// an animal enabled before that takes the same object from the player state.
engine::SceneObject* rig_weapon(engine::World& world) {
  // A missing weapon, player or player state gives null, but a missing rig still throws from
  // rig(). The rig's own weapon object wins whenever it is set.
  const CameraControl& control = rig(world);
  if (engine::SceneObject* weapon = control.weaponObj.get()) return weapon;
  const engine::SceneObject* player = control.playerObj.get();
  const kit::PlayerState* state =
      player != nullptr ? player->get_component<kit::PlayerState>() : nullptr;
  return state != nullptr ? state->weaponObj.get() : nullptr;
}

kit::WeaponInventory* rig_inventory(engine::World& world) {
  engine::SceneObject* weapon = rig_weapon(world);
  return weapon != nullptr ? weapon->get_component_in_children<kit::WeaponInventory>(true)
                           : nullptr;
}

// The senses are read anew on each call, here and in the accessors below, so a caller that waits
// between two calls may get different answers.
bool has_capsule(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).capsule != nullptr;
}
engine::Collider* capsule(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).capsule;
}
float capsule_height(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).capsuleHeight;
}
engine::SceneObject* lean_point(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).leanPoint;
}
engine::Collider* lean_collider(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).leanCollider;
}
float lean_amount(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).leanAmount;
}
float drop_time(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).dropTime;
}
bool sprinting(const kit::PlayerMovement& walker) {
  return kit::read_player_senses(walker).sprinting;
}

// The kit:: qualifier is needed, because the bare name would also find this function itself.
kit::Weapon* current_weapon(const kit::WeaponInventory& inventory) {
  return kit::current_weapon(inventory);
}
float burst_start(const kit::Weapon& weapon) {
  return kit::read_weapon_senses(weapon).burstStart;
}
bool silenced(const kit::Weapon& weapon) {
  return kit::read_weapon_senses(weapon).silenced;
}

kit::NpcRegistry* registry_on(engine::SceneObject* manager) {
  return manager != nullptr ? manager->get_component<kit::NpcRegistry>() : nullptr;
}

void register_agent(kit::NpcRegistry& registry, AI& agent) {
  registry.add(agent);
}

// Returns nothing, so a caller has no result to test here and must look at the agent afterwards.
void closest_target(kit::NpcRegistry& registry, AI& agent, glm::vec3 position, float range,
                    std::int32_t faction) {
  registry.FindClosestTarget(agent.scene_object(), agent, position, range, faction);
}

void fire(kit::NpcAttack& attack) {
  attack.fire();
}

engine::SceneObject* waypoint(const kit::WaypointGroup& group, int index) {
  engine::Transform* t = group.waypoint(index);
  return t != nullptr ? &t->scene_object() : nullptr;
}

int waypoint_count(const kit::WaypointGroup& group) {
  return group.count();
}

int waypoint_index(const kit::WaypointGroup& group, const engine::SceneObject& waypoint) {
  return group.index_of(waypoint.transform());
}

}  // namespace ai_kit

// ---- kit::NpcAgent ----

engine::Behaviour& AI::npc_behaviour() {
  return *this;
}

kit::NpcTraits AI::npc_traits() const {
  // A copy of the fields at this moment: later changes to the agent do not reach traits that were
  // already handed out.
  return {.factionNum = factionNum,
          .eyeHeight = eyeHeight,
          .sneakRangeMod = sneakRangeMod,
          .huntPlayer = huntPlayer,
          .heardPlayer = heardPlayer,
          .damaged = damaged,
          .ignoreFriendlyFire = ignoreFriendlyFire,
          .playerIsBehind = playerIsBehind,
          .followPlayer = followPlayer,
          .orderedMove = orderedMove,
          .leadPlayer = leadPlayer,
          .followed = followed};
}

engine::SceneObject* AI::npc_target() const {
  return target.get();
}

// The target, its AI handle and its eye height change together. Without the reset, the handle of
// an earlier animal that has since died would make AttackTarget end an attack on the player.
void AI::set_target_player(engine::SceneObject& body, float eye_height) {
  target = &body;
  TargetAIComponent.reset();
  targetEyeHeight = eye_height;
}

void AI::set_target_npc(kit::NpcAgent& other, float eye_height) {
  engine::Behaviour& b = other.npc_behaviour();
  target = &b.scene_object();
  // The cast gives null when the other agent is not an AI. The target object is still set, but
  // there is then no AI whose state could be checked.
  TargetAIComponent = dynamic_cast<AI*>(&b);
  targetEyeHeight = eye_height;
}

// AttackTarget searches at this point while heardPlayer or heardTarget is set, then overwrites it
// later in the same pass, so a value given here is short-lived during an attack.
void AI::set_last_visible_target_position(glm::vec3 p) {
  lastVisibleTargetPosition = p;
}
// This setter and those below only store a value. They start and stop no routine, so a running one
// acts on the change when it next reads the field.
void AI::set_attacked_time(float t) {
  attackedTime = t;
}
void AI::set_player_attacked(bool on) {
  playerAttacked = on;
}
void AI::set_damaged(bool on) {
  damaged = on;
}
void AI::set_spawner(kit::NpcSpawner* spawner) {
  SpawnerComponent = spawner;
}
void AI::set_spawned(bool on) {
  spawned = on;
}
// Switched on during an attack, this makes the next pass that finds its target alive retarget the
// player, and it lifts the range and time limits. Switched off, both limits apply again.
void AI::set_hunt_player(bool on) {
  huntPlayer = on;
}
void AI::set_patrol_route(kit::WaypointGroup* group, std::int32_t first_waypoint) {
  patrolRoute = group;
  // One-based, so the group's first waypoint is 1.
  firstWaypoint = first_waypoint;
}
void AI::set_stand_watch(bool on) {
  standWatch = on;
}
void AI::set_walk_on_patrol(bool on) {
  walkOnPatrol = on;
}
void AI::set_follow_player(bool on) {
  followPlayer = on;
}
void AI::set_lead_player(bool on) {
  leadPlayer = on;
}
void AI::set_followed(bool on) {
  followed = on;
}

void AI::play_move_answer() {
  // Returning before the draw means an animal without these clips takes no number from the world's
  // shared random source.
  if (!moveToFx1 && !moveToFx2) return;
  const float r = world().random().value();
  // Up to 0.5 prefers moveToFx2 and above it moveToFx1, each falling back to the other when unset.
  // A draw of 0.3 plays moveToFx2 if both exist, but moveToFx1 if that is the only one.
  vocal_play(r <= 0.5f ? (moveToFx2 ? moveToFx2 : moveToFx1) : (moveToFx1 ? moveToFx1 : moveToFx2));
}

engine::AudioSourceComponent* AI::npc_vocal_source() const {
  return vocalFx.get();
}
kit::NpcRegistry* AI::npc_registry() const {
  return RegistryComponent.get();
}
kit::NpcSpawner* AI::npc_spawner() const {
  return SpawnerComponent.get();
}

}  // namespace game
