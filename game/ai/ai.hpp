#pragma once
// The animal agent: one per animal. When its object is enabled it wires itself
// to the player (through the camera rig), the NPC registry and its own
// components, waits until its navigation agent stands on the mesh, then runs
// one behaviour routine at a time (stand watch, patrol or attack) with the
// footstep and model-yaw routines beside it. Perception is a plain step each
// pass calls. Times are game-time stamps in seconds; -16 is long past.
//
// The routines live in one file per family: ai_setup.cpp (enable, start-up,
// travel, commands), ai_perception.cpp, ai_watch.cpp (watch and patrol),
// ai_attack.cpp (attack, strike, turning, model yaw), ai_sounds.cpp.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/components/raycast_hit.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/npc_agent.hpp"
#include "platform/kit/npc/npc_attack.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game {

// The kit's NPC components reach the agent through kit::NpcAgent.
class AI final : public engine::Behaviour, public kit::NpcAgent {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  // Layers the sight ray tests: 0, 10, 11, 13 and 20.
  static constexpr std::uint32_t kSearchMask = 1059841u;
  static constexpr const char* kNavmeshWarning =
      "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
      "reposition NPC closer to navmesh.";

  // ---- Fields, in declaration order. Transforms are kept as their objects. ----
  bool spawned = false;
  ObjectRef playerObj;
  ObjectRef playerTransform;
  ObjectRef NPCMgrObj;
  ObjectRef weaponObj;
  engine::Handle<kit::PlayerMovement> FPSWalker;
  engine::Handle<kit::NpcAttack> AttackComponent;
  engine::Handle<kit::WeaponInventory> PlayerInventoryComponent;

 private:
  engine::Handle<kit::Weapon> CurrentWeaponComponent;

 public:
  engine::Handle<kit::CharacterHealth> TargetHealthComponent;
  engine::Handle<kit::CharacterHealth> HealthComponent;
  engine::Handle<kit::NpcSpawner> SpawnerComponent;
  engine::Handle<kit::NpcRegistry> RegistryComponent;
  engine::Handle<AI> TargetAIComponent;
  engine::Handle<engine::NavAgent> agent;
  std::vector<engine::Handle<engine::Collider>> colliders;

 private:
  bool collisionState = false;

 public:
  ObjectRef AnimationComponent;  // no clip animation component exists; nothing reads it
  engine::Handle<engine::AnimatorComponent> AnimatorComponent;

 private:
  float animSpeed = 0.f;

 public:
  bool recycleNpcObjOnDeath = false;
  ObjectRef objectWithAnims;
  float randomSpawnChance = 1.f;
  float runSpeed = 6.f;   // m/s
  float walkSpeed = 1.f;  // m/s
  float walkAnimSpeed = 1.f;
  float runAnimSpeed = 1.f;

 private:
  float speedAmt = 1.f;
  float lastRunTime = 0.f;

 public:
  float idleYaw = 0.f;    // degrees
  float movingYaw = 0.f;  // degrees

 private:
  float yawAmt = 0.f;

 public:
  kit::Faction factionNum = 1;
  bool ignoreFriendlyFire = false;
  bool playerAttacked = false;
  float attackedTime = 0.f;
  ObjectRef myTransform;

 private:
  glm::vec3 upVec{0.f};

 public:
  bool huntPlayer = false;
  bool patrolOnce = false;
  bool walkOnPatrol = true;

 private:
  ObjectRef curWayPoint;

 public:
  engine::Handle<kit::WaypointGroup> patrolRoute;
  std::int32_t firstWaypoint = 1;  // one-based
  bool standWatch = false;
  bool followPlayer = false;
  bool followOnUse = false;
  bool leadPlayer = false;
  bool orderedMove = false;
  bool playerFollow = false;

 private:
  bool animInit = false;
  bool animInitialized = false;
  float commandedTime = 0.f;
  float talkedTime = 0.f;
  bool countBackwards = false;

 public:
  float pickNextDestDist = 2.5f;  // m

 private:
  glm::vec3 startPosition{0.f};
  float spawnTime = 0.f;

 public:
  float vocalVol = 0.7f;
  engine::ClipRef stayFx1, stayFx2;
  engine::ClipRef followFx1, followFx2;
  engine::ClipRef moveToFx1, moveToFx2;
  engine::ClipRef jokeFx, jokeFx2;
  std::int32_t jokeActivate = 33;

 private:
  float jokePlaying = 0.f;
  std::int32_t jokeCount = 0;

 public:
  std::vector<engine::ClipRef> tauntSnds;
  bool cancelAttackTaunt = false;

 private:
  float lastTauntTime = 0.f;

 public:
  float tauntDelay = 2.f;  // s
  float tauntChance = 0.5f;
  float tauntVol = 0.7f;
  std::vector<engine::ClipRef> alertSnds;
  float alertVol = 0.7f;

 private:
  bool alertTaunt = false;

 public:
  engine::Handle<engine::AudioSourceComponent> vocalFx;

 private:
  engine::Handle<engine::AudioSourceComponent> footstepsFx;

 public:
  std::vector<engine::ClipRef> footSteps;
  float footStepVol = 0.5f;
  float walkStepTime = 1.f;  // s
  float runStepTime = 1.f;   // s

 private:
  float stepInterval = 0.f;  // s; -1 while standing
  float stepTime = 0.f;

 public:
  float shootRange = 15.f;   // m
  float attackRange = 30.f;  // m
  float listenRange = 30.f;  // m
  float shotDuration = 0.f;  // s
  float shootAnimSpeed = 1.f;
  float attackRangeAmt = 30.f;  // m
  float sneakRangeMod = 0.4f;

 private:
  float shootAngle = 3.f;  // degrees

 public:
  float delayShootTime = 0.35f;  // s
  float randShotDelay = 0.75f;
  float eyeHeight = 0.4f;  // m
  bool drawDebugGizmos = false;
  ObjectRef target;
  bool targetVisible = false;

 private:
  float lastVisibleTime = 0.f;
  glm::vec3 targetPos{0.f};

 public:
  float targetRadius = 0.f;
  float attackTime = -16.f;

 private:
  bool attackFinished = true;
  bool turning = false;

 public:
  bool cancelRotate = false;
  bool followed = false;

 private:
  float targetDistance = 0.f;
  glm::vec3 targetDirection{0.f};
  std::vector<engine::RaycastHit> hits;
  bool sightBlocked = false;

 public:
  bool playerIsBehind = false;
  float targetEyeHeight = 0.f;  // m

 private:
  bool pursueTarget = false;

 public:
  glm::vec3 lastVisibleTargetPosition{0.f};
  float timeout = 0.f;
  bool heardPlayer = false;
  bool heardTarget = false;
  bool damaged = false;

 private:
  bool damagedState = false;

 public:
  float lastDamageTime = 0.f;
  std::uint32_t searchMask = 0;
  engine::RaycastHit attackHit;

  // ---- Operations ----
  const engine::ClassInfo& class_info() const override;

  engine::Routine SpawnNPC() override;
  void CommandNPC();
  void GoToPosition(glm::vec3 position, bool runToPos) override;
  void ChangeFaction(std::int32_t factionChange);
  engine::Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                                bool attacking) override;

  // ---- What the kit reads and writes (ai_kit.cpp) ----
  engine::Behaviour& npc_behaviour() override;
  kit::NpcTraits npc_traits() const override;
  std::int32_t npc_faction() const override { return factionNum; }
  engine::SceneObject* npc_target() const override;
  void set_target_player(engine::SceneObject& body, float eye_height) override;
  void set_target_npc(kit::NpcAgent& other, float eye_height) override;
  void set_last_visible_target_position(glm::vec3 p) override;
  void set_attacked_time(float t) override;
  void set_player_attacked(bool on) override;
  void set_damaged(bool on) override;
  void set_spawner(kit::NpcSpawner* spawner) override;
  void set_spawned(bool on) override;
  void set_hunt_player(bool on) override;
  void set_patrol_route(kit::WaypointGroup* group, std::int32_t first_waypoint) override;
  void set_stand_watch(bool on) override;
  void set_walk_on_patrol(bool on) override;
  void set_follow_player(bool on) override;
  void set_lead_player(bool on) override;
  void set_followed(bool on) override;
  void play_move_answer() override;
  engine::AudioSourceComponent* npc_vocal_source() const override;
  kit::NpcRegistry* npc_registry() const override;
  kit::NpcSpawner* npc_spawner() const override;

  // Perception, public for the kit's callers and tests.
  void CanSeeTarget();
  void SearchTarget(glm::vec3 position);

  // The attack routine is running (between the start and the end of a strike).
  bool attack_finished() const { return attackFinished; }
  bool is_turning() const { return turning; }
  glm::vec3 start_position() const { return startPosition; }

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;

 private:
  // Set-up and travel (ai_setup.cpp).
  void start_spawn();
  void TravelToPoint(glm::vec3 position);
  void SetSpeed(float speed);
  void InitializeAnim();
  void set_anim_state(int value);
  void start_named(engine::Label name, engine::Routine routine);
  float now() const;
  float capsule_height() const;
  engine::Transform* target_transform() const;
  bool target_is_player_body() const;
  bool target_is_lean_point() const;
  bool target_ai_enabled() const;
  void aim_at_player_body();
  float pass_wait() const;

  // Watch and patrol (ai_watch.cpp).
  engine::Routine StandWatch();
  engine::Routine Patrol();
  ObjectRef PickNextWaypoint(ObjectRef currentWaypoint, std::int32_t curWaypointNumber);
  void effective_range();
  void collision_switch_off();
  // True when an attack was started; *id is set to wait on it.
  bool look(engine::RoutineId& id);
  void follow_step();
  void stop_moving();

  // Attack (ai_attack.cpp).
  engine::Routine AttackTarget();
  engine::Routine Shoot();
  engine::Routine UpdateModelYaw();

  // Sounds (ai_sounds.cpp).
  engine::Routine PlayFootSteps();
  void add_sources();
  void vocal_play(const engine::ClipRef& clip);
  void taunt();
  void alert();
  void stay_answer();
  void follow_answer();
  void joke_counter();
  bool joke_sounding() const;

  bool level_just_loaded() const;
};

}  // namespace game
