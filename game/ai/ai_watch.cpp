// Standing watch and patrolling: the two routines of an animal that is not
// attacking. Each pass looks around, hands over to the attack when something
// is seen or heard and waits for it to end.

#include <glm/geometric.hpp>

#include "game/ai/ai.hpp"
#include "game/ai/ai_kit.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

// A hit widens the range sixfold for 6 s: 20 m becomes 120 m. It is recomputed on each pass before
// look(), which sees and searches with it.
void AI::effective_range() {
  attackRangeAmt = now() < attackedTime + 6.f ? attackRange * 6.f : attackRange;
}

// Does its work once per enable. Until the player is active and has a capsule it returns without
// setting collisionState, so the next pass tries again.
void AI::collision_switch_off() {
  if (collisionState) return;
  const engine::SceneObject* player = playerObj.get();
  if (player == nullptr || !player->active_in_hierarchy()) return;
  kit::PlayerMovement* walker = FPSWalker.get();
  engine::Collider* body = walker != nullptr ? ai_kit::capsule(*walker) : nullptr;
  if (body == nullptr) return;
  auto& physics = world().system<engine::PhysicsSystem>();
  for (const auto& c : colliders)
    if (engine::Collider* mine = c.get()) physics.ignore_collision(*mine, *body);
  collisionState = true;
}

// Returns true with id set to the attack the caller must wait for; on false, id is left untouched.
// The registry is asked only when nothing was noticed, so a target it supplies is first tested on
// the next pass.
bool AI::look(engine::RoutineId& id) {
  CanSeeTarget();
  // A heard player needs no live target or clear view.
  if ((target.alive() && targetVisible) || heardPlayer || heardTarget) {
    id = start_routine("AttackTarget", AttackTarget());
    return true;
  }
  if (kit::NpcRegistry* registry = RegistryComponent.get())
    ai_kit::closest_target(*registry, *this, transform().position(), attackRangeAmt, factionNum);
  return false;
}

void AI::stop_moving() {
  speedAmt = 0.f;
  // Holds until TravelToPoint clears it again.
  agent->is_stopped = true;
  SetSpeed(0.f);
  if (attackFinished && attackTime < now()) set_anim_state(0);
}

// With pickNextDestDist 3, the animal runs when more than 6 m away, walks between 3 and 6 m, and
// stops at 3 m or less. It drops to a walk only 2 s after it last needed to run, so the gait does
// not flicker around 6 m.
void AI::follow_step() {
  const glm::vec3 player = playerTransform->transform().position();
  const float d = glm::distance(player, transform().position());
  if (d > pickNextDestDist) {
    if (d > 2.f * pickNextDestDist) {
      speedAmt = runSpeed;
      lastRunTime = now();
    } else if (now() > lastRunTime + 2.f) {
      speedAmt = walkSpeed;
    }
    TravelToPoint(player);
  } else {
    stop_moving();
  }
}

// Each pass sets the range, looks, waits out any attack, then goes home, follows the player or
// stands. It ends only by handing over to SpawnNPC when the animal becomes a hunter.
engine::Routine AI::StandWatch() {
  for (;;) {
    if (huntPlayer) {
      start_named("SpawnNPC", SpawnNPC());
      co_return;
    }
    effective_range();
    collision_switch_off();
    engine::RoutineId attack;
    if (look(attack)) co_await engine::wait_for(attack);
    if (attackTime < now()) {
      const float home = glm::distance(transform().position(), startPosition);
      // An order outranks following: with orderedMove set the animal runs to startPosition even
      // when followPlayer is on. Without an order it walks home, and only if it is not following.
      if ((!followPlayer || orderedMove) && home > pickNextDestDist) {
        speedAmt = orderedMove ? runSpeed : walkSpeed;
        InitializeAnim();
        TravelToPoint(startPosition);
      } else if (followPlayer && !orderedMove &&
                 glm::distance(playerTransform->transform().position(), transform().position()) >
                     pickNextDestDist) {
        InitializeAnim();
        follow_step();
      } else {
        stop_moving();
      }
    }
    co_await engine::wait_seconds(pass_wait());
  }
}

// Walks the route back and forth, breaking off for attacks, orders and following. Each exit starts
// its successor before returning, so the animal is not left without a routine.
engine::Routine AI::Patrol() {
  for (;;) {
    if (huntPlayer) {
      start_named("SpawnNPC", SpawnNPC());
      co_return;
    }
    kit::WaypointGroup* route = patrolRoute.get();
    engine::SceneObject* current = curWayPoint.get();
    // Without a route or a current waypoint, the animal stands watch at startPosition.
    if (current == nullptr || route == nullptr) {
      start_named("StandWatch", StandWatch());
      co_return;
    }
    const glm::vec3 w = current->transform().position();
    const float d = glm::distance(transform().position(), w);
    const int i = ai_kit::waypoint_index(*route, *current);
    const int n = ai_kit::waypoint_count(*route);
    // On a single patrol the last waypoint takes this branch even from afar, so the route is not
    // turned round: with 4 waypoints, index 3 is the end.
    if (patrolOnce && i == n - 1) {
      if (d < pickNextDestDist) {
        speedAmt = 0.f;
        startPosition = w;
        start_named("StandWatch", StandWatch());
        co_return;
      }
    } else if (d < pickNextDestDist) {
      // PickNextWaypoint needs at least two waypoints; with one it would ask for index -1.
      if (n == 1) {
        // One waypoint: it becomes home and the animal stands watch there.
        speedAmt = 0.f;
        startPosition = w;
        start_named("StandWatch", StandWatch());
        co_return;
      }
      // This pass still travels to w, read before the change; the new waypoint takes over on the
      // next one.
      curWayPoint = PickNextWaypoint(curWayPoint, i);
      if (spawned && glm::distance(transform().position(), w) < pickNextDestDist)
        walkOnPatrol = true;
    }
    effective_range();
    collision_switch_off();
    engine::RoutineId attack;
    if (look(attack)) {
      co_await engine::wait_for(attack);
      co_await engine::wait_seconds(0.3f);
      // Starts afresh, because the route and waypoint read above may have changed during the
      // waits.
      continue;
    }
    if (attackTime < now()) {
      // Following alone goes after the player. An order alone runs to startPosition and ends in
      // StandWatch. With both or neither, the animal keeps to its route.
      if (!orderedMove && followPlayer) {
        follow_step();
      } else if (!orderedMove || followPlayer) {
        speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
        TravelToPoint(w);
      } else if (glm::distance(transform().position(), startPosition) <= pickNextDestDist) {
        stop_moving();
        start_named("StandWatch", StandWatch());
        co_return;
      } else {
        speedAmt = runSpeed;
        TravelToPoint(startPosition);
      }
    }
    co_await engine::wait_seconds(0.3f);
  }
}

// Goes up to the last index and back down, with countBackwards holding the direction between
// calls: 3 waypoints give 0, 1, 2, 1, 0, 1. The turn at either end steps straight to the
// neighbour, so an end is not visited twice running.
AI::ObjectRef AI::PickNextWaypoint(ObjectRef /*currentWaypoint*/, std::int32_t curWaypointNumber) {
  const kit::WaypointGroup& route = *patrolRoute;
  const int n = ai_kit::waypoint_count(route);
  const int k = curWaypointNumber;
  if (!countBackwards) {
    if (k < n - 1) return ai_kit::waypoint(route, k + 1);
    countBackwards = true;
    return ai_kit::waypoint(route, k - 1);
  }
  if (k != 0) return ai_kit::waypoint(route, k - 1);
  countBackwards = false;
  return ai_kit::waypoint(route, 1);
}

}  // namespace game
