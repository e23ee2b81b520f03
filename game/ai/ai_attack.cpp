// The attack: chase, turn to face, single strikes, giving up; the turn in
// place and the visible model's yaw.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/ai/ai.hpp"
#include "game/ai/ai_kit.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/math/rotation.hpp"

namespace game {
namespace {

constexpr float kPursuit = 6.f;           // s
constexpr float kTurnRate = 20.f;         // slerp fraction per second while attacking
constexpr float kTurnLimit = 2.f;         // s
constexpr float kRecoverySpread = 0.75f;  // s
constexpr float kBusyAfterBlow = 2.f;     // s
constexpr float kModelYawRate = 180.f;    // degrees per second

glm::vec3 flat(glm::vec3 v) {
  return {v.x, 0.f, v.z};
}

}  // namespace

// Each pass checks that the target still counts, refreshes lastVisibleTargetPosition, tests sight
// and then closes in, turns, strikes or searches. The routine ends when the target is gone, is
// beyond attackRangeAmt or has stayed unseen past timeout. A hunter (huntPlayer) skips the last
// two and goes on while its target lives.
engine::Routine AI::AttackTarget() {
  for (;;) {
    if (level_just_loaded()) co_await engine::wait_seconds(1.f);

    const AI* other = TargetAIComponent.get();
    const bool other_off =
        !TargetAIComponent.empty() && (other == nullptr || !other->is_active_and_enabled());
    if (!target.alive() || (other_off && !huntPlayer)) {
      timeout = 0.f;
      heardPlayer = false;
      heardTarget = false;
      damaged = false;
      TargetAIComponent.reset();
      co_return;
    }

    taunt();
    alert();

    const float distance = glm::distance(transform().position(), target->transform().position());
    if (huntPlayer) {
      InitializeAnim();
      target = playerTransform;
      speedAmt = runSpeed;
      TravelToPoint(target->transform().position());
    } else {
      const bool at_player = target_is_player_body() || target_is_lean_point();
      if (heardPlayer && at_player) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      if (heardTarget) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      if (distance > attackRangeAmt) {
        speedAmt = walkSpeed;
        target.reset();
        co_return;
      }
    }

    if (pursueTarget && FPSWalker.alive()) {
      lastVisibleTargetPosition = ai_kit::lean_point(*FPSWalker)->transform().position();
    } else {
      const engine::Transform& t = target->transform();
      lastVisibleTargetPosition = t.position() + t.up() * targetEyeHeight;
    }

    CanSeeTarget();

    if (targetVisible) {
      // Each pass with the target in view moves the deadline on: last seen at 100 s, the target is
      // dropped at the first pass at or after 106 s that finds no strike running.
      timeout = now() + kPursuit;
      if (distance > shootRange) {
        if (!huntPlayer) SearchTarget(lastVisibleTargetPosition);
      } else {
        // A turn under way is left to finish, since starting another on each pass would restart
        // its time limit.
        if (!turning) {
          stop_routine("RotateTowards");
          start_routine("RotateTowards",
                        RotateTowards(lastVisibleTargetPosition, kTurnRate, kTurnLimit, true));
        }
        speedAmt = 0.f;
        SetSpeed(0.f);
        agent->speed = 0.f;
      }
      InitializeAnim();
      speedAmt = runSpeed;

      const glm::vec3 f = transform().forward();
      const glm::vec3 eye = transform().position() + transform().up() * eyeHeight;
      const glm::vec3 v = flat(lastVisibleTargetPosition - eye);
      const float angle = engine::math::angle(v, f);
      // Both limits must hold, and the angle is between flat headings: with the defaults of 15 m
      // and 3 degrees, a target at 10 m but 5 degrees off gets no strike in this pass.
      if (distance < shootRange && angle < shootAngle) {
        if (attackFinished) {
          const engine::RoutineId strike = start_routine("Shoot", Shoot());
          co_await engine::wait_for(strike);
        } else {
          speedAmt = 0.f;
          SetSpeed(0.f);
          agent->is_stopped = true;
        }
      }
    } else if (!huntPlayer && attackFinished) {
      if (timeout <= now()) {
        heardPlayer = false;
        heardTarget = false;
        alertTaunt = false;
        speedAmt = 0.f;
        SetSpeed(0.f);
        agent->is_stopped = true;
        target.reset();
        co_return;
      }
      InitializeAnim();
      speedAmt = runSpeed;
      SetSpeed(runSpeed);
      SearchTarget(lastVisibleTargetPosition);
    }
    co_await engine::wait_seconds(pass_wait());
  }
}

// attackFinished stays false until the recovery ends, which keeps AttackTarget from starting a
// second strike. delayShootTime is waited twice, before the blow and again with a random recovery
// on top: with the default 0.35 s and a shotDuration of 0, the blow comes at 0.35 s and the strike
// ends between 0.7 s and 1.45 s.
engine::Routine AI::Shoot() {
  attackFinished = false;
  speedAmt = 0.f;
  SetSpeed(0.f);
  agent->is_stopped = true;
  set_anim_state(3);
  AnimatorComponent->set_trigger("Attack");
  co_await engine::wait_seconds(delayShootTime);

  if (kit::NpcAttack* attack = AttackComponent.get()) ai_kit::fire(*attack);
  if (cancelAttackTaunt)
    if (engine::AudioSourceComponent* vocal = vocalFx.get()) vocal->stop();
  attackTime = now() + kBusyAfterBlow;
  const float r = world().random().range_float(shotDuration, shotDuration + kRecoverySpread);
  co_await engine::wait_seconds(delayShootTime + r);

  attackFinished = true;
  set_anim_state(0);
}

// Stops travel, then turns in place for at most turnTimer seconds. Outside pursuit, an attacking
// turn re-reads a valid target's eye point every frame; any other turn writes the fixed position
// into lastVisibleTargetPosition, which the attack and its searches also use.
engine::Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                                  bool attacking) {
  const float started = now();
  SetSpeed(0.f);
  agent->is_stopped = true;
  co_await engine::reads(&cancelRotate, &lastVisibleTargetPosition);
  while (now() < started + turnTimer && !cancelRotate) {
    turning = true;
    if (pursueTarget && FPSWalker.alive()) {
      position = ai_kit::lean_point(*FPSWalker)->transform().position();
    } else if (target.alive() && attacking && (target_is_player_body() || target_ai_enabled())) {
      const engine::Transform& t = target->transform();
      lastVisibleTargetPosition = t.position() + t.up() * targetEyeHeight;
    } else {
      lastVisibleTargetPosition = position;
    }
    const glm::vec3 v = flat(lastVisibleTargetPosition - transform().position());
    // Only a point straight above or below gives no heading to turn to; one
    // that lies exactly along a world axis still does.
    if (v.x == 0.f && v.z == 0.f) break;
    engine::Transform& t = transform();
    const glm::quat from = t.rotation();
    // A fraction of the remaining turn, not an angle: at 20 per second and a 0.02 s frame it is
    // 0.4, so the turn starts fast and eases off.
    const float step = rotationSpeed * world().clock().dt();
    if (engine::math::is_pure_yaw(from)) {
      // Every turn after the first step starts from a pure yaw: the same interpolation in its
      // closed form.
      t.set_rotation(engine::math::turn_yaw_towards(from, v, step));
    } else {
      const glm::quat turned = engine::math::slerp(from, engine::math::look_rotation(v), step);
      const glm::vec3 e = engine::math::to_euler(turned);
      // Keeping only the yaw stands a tilted animal upright on its first step; later steps take
      // the branch above.
      t.set_rotation(engine::math::from_euler(0.f, e.y, 0.f));
    }
    co_await engine::next_frame();
  }
  // Reached after the time limit, a cancel or a missing heading alike. Clearing cancelRotate makes
  // a cancel count for one turn only, and clearing turning lets AttackTarget start the next.
  cancelRotate = false;
  turning = false;
}

// Swings the model towards movingYaw while stepInterval is positive and back to idleYaw otherwise,
// as when it is -1 for standing. At 180 degrees per second, a change of 90 degrees takes half a
// second.
engine::Routine AI::UpdateModelYaw() {
  // The rotation is written when the yaw changes (and once at the start):
  // a write of the same pose would only make the model's transform look moved.
  bool written = false;
  float written_yaw = 0.f;
  co_await engine::reads(&stepInterval, &yawAmt);
  for (;;) {
    const float goal = stepInterval > 0.f ? movingYaw : idleYaw;
    // At its goal and written, the step would land on the goal again and write nothing.
    if (written && yawAmt == goal && written_yaw == goal) {
      co_await engine::next_frame();
      continue;
    }
    yawAmt = engine::math::move_towards(yawAmt, goal, kModelYawRate * world().clock().dt());
    if (!written || yawAmt != written_yaw) {
      objectWithAnims->transform().set_local_rotation(
          engine::math::angle_axis(yawAmt, {0.f, 1.f, 0.f}));
      written = true;
      written_yaw = yawAmt;
    }
    co_await engine::next_frame();
  }
}

}  // namespace game
