// The agent's set-up on enable and on its first frame, the start-up routine,
// travel orders, and the commands other code gives it.

#include <algorithm>
#include <cmath>

#include "game/ai/ai.hpp"
#include "game/ai/ai_kit.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace game {

float AI::now() const {
  return static_cast<float>(world().clock().game_time());
}

bool AI::level_just_loaded() const {
  return world().clock().time_since_load() < 1.0;
}

// The pass in which animInit is set is followed by the next without the usual 0.3 s pause.
float AI::pass_wait() const {
  return animInit ? 0.f : 0.3f;
}

void AI::start_named(engine::Label name, engine::Routine routine) {
  start_routine(name, std::move(routine));
}

// SetSpeed gives 0 for standing, 1 for walking and 2 for running.
void AI::set_anim_state(int value) {
  AnimatorComponent->set_integer("AnimState", value);
}

engine::Transform* AI::target_transform() const {
  engine::SceneObject* t = target.get();
  return t != nullptr ? &t->transform() : nullptr;
}

// The checks come before the comparison so that an empty target is not matched with an empty
// playerTransform.
bool AI::target_is_player_body() const {
  return !target.empty() && target.alive() && target == playerTransform;
}

bool AI::target_is_lean_point() const {
  if (!target.alive()) return false;
  const kit::PlayerMovement* walker = FPSWalker.get();
  return walker != nullptr && target == ai_kit::lean_point(*walker);
}

bool AI::target_ai_enabled() const {
  const AI* other = TargetAIComponent.get();
  return other != nullptr && other->is_active_and_enabled();
}

// Needs a live FPSWalker, as the handle is dereferenced untested.
float AI::capsule_height() const {
  return ai_kit::capsule_height(*FPSWalker);
}

// Target and eye height change together, since the aim point is built from both. A capsule 2 m
// high puts the aim 0.5 m above the player's position, the same height at which CanSeeTarget
// listens.
void AI::aim_at_player_body() {
  target = playerTransform;
  targetEyeHeight = 0.25f * capsule_height();
}

void AI::awake() {
  // Room for the sight ray's hits, so that steady frames do not allocate: a
  // ray through a crowd that has closed round the player can cross dozens.
  hits.reserve(64);
  // At most one watch, patrol or start-up routine (two while one hands over), an attack, a
  // turn, a strike, the footsteps and the model's yaw run at once.
  world().routines().expect(8);
}

// Runs at each enable: resets the clocks, gathers the references the routines use and, unless
// spawned is set, starts SpawnNPC. The object's own components are fetched outside the guarded
// step, so they are there even when the rig is not.
void AI::on_enable() {
  engine::Transform& own = transform();
  myTransform = scene_object_handle();
  upVec = {0.f, 1.f, 0.f};
  startPosition = own.position();
  // Far enough back that the 6 s alert after a hit is already over at time zero: -16 + 6 = -10.
  attackedTime = -16.f;
  timeout = 0.f;
  // Keeps joke_sounding() false from the start: a 3 s clip gives -6, and -6 + 3 = -3 is already
  // past at time 0.
  if (jokeFx) jokePlaying = -2.f * static_cast<float>(jokeFx->length());
  // The collider list is refilled below, so collision_switch_off has to go over it again.
  collisionState = false;
  add_sources();
  searchMask = kSearchMask;
  // Without a separate model the animal's own object carries the animator; SpawnNPC compares the
  // two to decide whether UpdateModelYaw is needed.
  if (objectWithAnims.empty() || !objectWithAnims.alive()) objectWithAnims = myTransform;
  AnimatorComponent = objectWithAnims->get_component<engine::AnimatorComponent>();

  // What the rig, the player and the animal's own object give. A missing
  // piece ends the step here; the rest of the agent waits for the next pass.
  world().guarded(this, "AI enable", [&] {
    engine::SceneObject& rig_player = ai_kit::rig_player(world());
    playerObj = &rig_player;
    playerTransform = playerObj;
    PlayerInventoryComponent = ai_kit::rig_inventory(world());
    weaponObj = ai_kit::rig_weapon(world());
    FPSWalker = playerObj->get_component<kit::PlayerMovement>();
  });
  AttackComponent = scene_object().get_component<kit::NpcAttack>();
  HealthComponent = scene_object().get_component<kit::CharacterHealth>();
  std::vector<engine::Collider*> found;
  scene_object().get_components_in_children(found);
  colliders.assign(found.begin(), found.end());
  attackRangeAmt = attackRange;
  world().guarded(this, "AI enable", [&] { set_anim_state(0); });

  if (!spawned) {
    // Old routines go first, so that a second enable does not leave two sets steering the same
    // agent.
    stop_all_routines();
    start_named("SpawnNPC", SpawnNPC());
  }
}

void AI::start() {
  NPCMgrObj = world().find("NPC Manager");
  RegistryComponent = ai_kit::registry_on(NPCMgrObj.get());
  // Without a registry the agent still runs; look() then just skips its search for the closest
  // target.
  if (kit::NpcRegistry* registry = RegistryComponent.get())
    ai_kit::register_agent(*registry, *this);
  world().guarded(this, "AI start", [&] { playerObj = &ai_kit::rig_player(world()); });
  agent = scene_object().get_component<engine::NavAgent>();
  // Thins out the animals: with a chance of 0.25, a draw of 0.8 removes this one and a draw of 0.2
  // keeps it.
  if (world().random().value() > randomSpawnChance) world().destroy(scene_object());
}

// Readies the nav agent, then hands over to one routine: AttackTarget for a hunter, StandWatch
// without a usable route, otherwise Patrol. StandWatch and Patrol start it again when huntPlayer
// is set during their run.
engine::Routine AI::SpawnNPC() {
  co_await engine::wait_seconds(0.1f);
  agent = scene_object().get_component<engine::NavAgent>();
  engine::NavAgent& nav = *agent;
  nav.set_enabled(false);
  nav.set_enabled(true);
  nav.speed = runSpeed;
  nav.acceleration = 60.f;
  // An agent off the mesh gets one more frame. If it is still off, the routine ends before
  // spawnTime is set and no watch, patrol or attack begins. After the wait the agent is reached
  // through its handle again, not through the earlier reference.
  if (!nav.on_mesh()) {
    co_await engine::next_frame();
    if (!agent->on_mesh()) {
      engine::log_line(kNavmeshWarning);
      co_return;
    }
  }
  // The grace time in CanSeeTarget counts from here.
  spawnTime = now();
  start_named("PlayFootSteps", PlayFootSteps());
  if (!(objectWithAnims == myTransform)) start_named("UpdateModelYaw", UpdateModelYaw());

  if (huntPlayer) {
    // Leaving faction 1 makes CanSeeTarget attend to the player without waiting for
    // playerAttacked.
    factionNum = 2;
    target = playerTransform;
    targetEyeHeight = 0.25f * capsule_height();
    const engine::Transform& t = *target_transform();
    lastVisibleTargetPosition = t.position() + t.up() * targetEyeHeight;
    attackRange = 2048.f;
    start_named("AttackTarget", AttackTarget());
    speedAmt = runSpeed;
    TravelToPoint(playerTransform->transform().position());
    co_return;
  }
  engine::SceneObject* first = nullptr;
  // firstWaypoint counts from 1, so 1 means index 0.
  if (const kit::WaypointGroup* route = patrolRoute.get())
    first = ai_kit::waypoint(*route, firstWaypoint - 1);
  if (standWatch || first == nullptr) {
    TravelToPoint(startPosition);
    start_named("StandWatch", StandWatch());
    co_return;
  }
  curWayPoint = first;
  speedAmt = runSpeed;
  // The first waypoint becomes home, the place StandWatch returns to if the patrol ends early.
  startPosition = first->transform().position();
  TravelToPoint(startPosition);
  start_named("Patrol", Patrol());
}

// An order given during an unfinished attack is dropped, not queued; the watch and patrol loops
// simply ask again on a later pass. Clearing is_stopped undoes stop_moving().
void AI::TravelToPoint(glm::vec3 position) {
  if (!attackFinished) return;
  engine::NavAgent& nav = *agent;
  nav.set_destination(position);
  nav.is_stopped = false;
  nav.speed = speedAmt;
  SetSpeed(speedAmt);
}

// Picks animation and footstep pace together. With walkSpeed 2, a speed of 5 runs and a speed of
// exactly 2 walks; without a path, any speed counts as standing.
void AI::SetSpeed(float speed) {
  const bool has_path = agent.alive() && agent->has_path();
  if (speed > walkSpeed && has_path) {
    set_anim_state(2);
    stepInterval = runStepTime;
  } else if (speed > 0.f && has_path) {
    set_anim_state(1);
    stepInterval = walkStepTime;
  } else {
    // A negative interval silences PlayFootSteps. The idle state is set only when no attack is
    // under way, which would otherwise lose its animation.
    stepInterval = -1.f;
    if (attackFinished && attackTime < now()) set_anim_state(0);
  }
}

// The first call sets animInit and the second clears it, so pass_wait() drops its pause once;
// while animInitialized stays set, later calls leave it cleared.
void AI::InitializeAnim() {
  if (!animInit && !animInitialized) {
    animInit = true;
    animInitialized = true;
  } else {
    animInit = false;
  }
}

// Moves nothing itself: StandWatch or Patrol picks up the new home on its next pass. With runToPos
// false, StandWatch walks there unless the animal is following the player, and Patrol keeps to its
// route.
void AI::GoToPosition(glm::vec3 position, bool runToPos) {
  cancelRotate = true;
  orderedMove = runToPos;
  startPosition = position;
}

void AI::ChangeFaction(std::int32_t factionChange) {
  factionNum = factionChange;
  // The old target was picked under the old faction; look() passes the new one to the registry.
  target.reset();
}

// Toggles between following and staying. A command accepted at 10.0 s makes one at 10.4 s too
// early and one at 10.6 s good.
void AI::CommandNPC() {
  if (factionNum == 1 && followOnUse && now() - commandedTime > 0.5f) {
    cancelRotate = false;
    orderedMove = false;
    commandedTime = now();
    if (attackFinished && !turning) {
      // Stopped before the new turn starts, so that two turns do not pull in different directions.
      stop_routine("RotateTowards");
      start_routine("RotateTowards",
                    RotateTowards(playerTransform->transform().position(), 10.f, 2.f, false));
    }
    if (followPlayer) {
      stay_answer();
      // Staying means standing here: StandWatch would otherwise walk back to the old home.
      startPosition = transform().position();
      followPlayer = false;
    } else {
      follow_answer();
      followPlayer = true;
    }
  }
  // Outside the 0.5 s test on purpose of the count: joke_counter needs the rapid presses that the
  // toggle above ignores.
  if (jokeFx && factionNum == 1 && followOnUse) joke_counter();
}

}  // namespace game
