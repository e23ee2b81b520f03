// Perception: the sight-and-hearing test each pass runs, and the chase step.
// E is the eye point, P the player's listening point, A the aim point.

#include <cmath>

#include <glm/geometric.hpp>

#include "game/ai/ai.hpp"
#include "game/ai/ai_kit.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace game {
namespace {

constexpr float kGrace = 1.f;          // s after reaching the mesh
constexpr float kHearWindow = 2.f;     // s after a burst starts
constexpr float kDropDeafness = 2.5f;  // s after the player drops a carried object
constexpr float kPursuit = 6.f;        // s a heard or lost target is chased
constexpr float kAlerted = 6.f;        // s a hit keeps the animal alert
constexpr float kLean = 0.1f;          // lean amount that counts as leaning
constexpr float kLeanSwitch = 2.f;     // m
// A cosine of -0.45 lies about 117 degrees off the nose, so the zone is a wedge of about 63
// degrees either side of straight back.
constexpr float kBlindZone = -0.45f;   // cosine behind the animal

// A null on either side gives false, so a hit with no transform is neither the target nor the
// animal, and the sight test takes it as an obstacle.
bool is_at_or_below(const engine::Transform* t, const engine::Transform* root) {
  return t != nullptr && root != nullptr && t->is_child_of(*root);
}

}  // namespace

// Works in stages: drop a dead target, listen for the player's gun, choose between body and lean
// point, then cast the sight ray. The results stay in the fields: look() starts an attack on
// targetVisible, heardPlayer or heardTarget. Returning within the grace time leaves them all as
// they were.
void AI::CanSeeTarget() {
  const float t_now = now();
  if (t_now < spawnTime + kGrace) return;

  // A target that died or went away is dropped.
  const AI* other = TargetAIComponent.get();
  const bool other_off = other != nullptr && !other->is_active_and_enabled();
  engine::SceneObject* target_obj = target.get();
  // An empty target passes this test and is dealt with by the sight stage. Both references are
  // cleared together, as the later stages read the agent and its object as a pair.
  if (other_off || (target_obj != nullptr && !target_obj->active_in_hierarchy())) {
    TargetAIComponent.reset();
    target.reset();
    targetVisible = false;
    heardTarget = false;
    return;
  }

  const glm::vec3 own = transform().position();
  const glm::vec3 eye = own + glm::vec3(0.f, 1.f, 0.f) * eyeHeight;
  kit::PlayerMovement* walker = FPSWalker.get();
  const bool has_capsule = walker != nullptr && ai_kit::has_capsule(*walker);

  // Faction 1 takes no notice of the player, by ear or by lean, until playerAttacked is set.
  if ((factionNum != 1 || playerAttacked) && has_capsule && playerTransform.alive()) {
    const float height = ai_kit::capsule_height(*walker);
    const glm::vec3 p =
        playerTransform->transform().position() + glm::vec3(0.f, 1.f, 0.f) * (0.25f * height);
    const float d = glm::length(eye - p);
    if (huntPlayer) {
      aim_at_player_body();
    } else if (!heardPlayer) {
      // A shot draws an animal that has no live target or is already on the player; one engaged
      // with another agent keeps its target.
      const bool open_target =
          target.empty() || !target.alive() || target_is_player_body() || target_is_lean_point();
      kit::WeaponInventory* inventory = PlayerInventoryComponent.get();
      kit::Weapon* weapon = inventory != nullptr ? ai_kit::current_weapon(*inventory) : nullptr;
      // Two clocks apply. After a drop at 100 s the animal is deaf up to and including 102.5 s; a
      // burst begun at 100 s can be heard until just before 102 s, and a silenced one not at all.
      if (t_now > ai_kit::drop_time(*walker) + kDropDeafness && d < listenRange && open_target &&
          weapon != nullptr) {
        CurrentWeaponComponent = weapon;
        if (t_now < ai_kit::burst_start(*weapon) + kHearWindow && !ai_kit::silenced(*weapon)) {
          // An aim already on the lean point stays there, with no eye height added because that
          // object's own position is the aim point.
          if (target_is_lean_point()) {
            targetEyeHeight = 0.f;
            pursueTarget = true;
          } else {
            aim_at_player_body();
          }
          heardPlayer = true;
          // Returning here skips the ray: heardPlayer alone is enough for look() to attack, and
          // targetVisible keeps its value from the pass before.
          timeout = t_now + kPursuit;
          return;
        }
      }
    }
    if (d < attackRangeAmt) {
      const float lean = std::fabs(ai_kit::lean_amount(*walker));
      const bool alerted = t_now < attackedTime + kAlerted || heardPlayer;
      // An alerted animal aims at the leaning player's lean point instead of the body, but only
      // beyond 2 m. The comparisons here and below are strict, so at exactly 2 m with a lean over
      // 0.1 neither fires and the aim stays put.
      if (d > kLeanSwitch && lean > kLean && target_is_player_body() && alerted) {
        targetEyeHeight = 0.f;
        target = ai_kit::lean_point(*walker);
      }
      if ((d < kLeanSwitch || lean < kLean) && target_is_lean_point()) aim_at_player_body();
    }
  }

  // Sight.
  const bool at_player = target_is_player_body() || target_is_lean_point();
  // Evaluated after the lean switch, as that may just have changed the target. Anything that is
  // neither the player nor an enabled agent cannot be seen.
  if (!(at_player || (target.alive() && target_ai_enabled()))) {
    targetVisible = false;
    return;
  }
  engine::Transform& aim = target->transform();
  const glm::vec3 a = aim.position() + aim.up() * targetEyeHeight;
  targetPos = a;
  targetDistance = glm::length(a - eye);
  // With eye and aim at the same spot the division would give NaN, hence the zero direction.
  targetDirection = targetDistance > 0.f ? (a - eye) / targetDistance : glm::vec3(0.f);
  if (targetDistance > attackRangeAmt) {
    targetVisible = false;
    sightBlocked = true;
    return;
  }
  const engine::Transform* self = &transform();
  // While guarding the player, a ray toward something else that meets the player's capsule or lean
  // collider counts as blocked.
  const bool friendly_guard = !playerAttacked && factionNum == 1 && !target_is_player_body();
  const engine::Collider* body = walker != nullptr ? ai_kit::capsule(*walker) : nullptr;
  const engine::Collider* lean_col = walker != nullptr ? ai_kit::lean_collider(*walker) : nullptr;
  // The walk over the hits below ends on the first hit that is not on the animal's own body
  // (or is the guarded player's capsule): the ray stops there, as nothing after it counts.
  const auto decides = [&](const engine::RaycastHit& h) {
    // These tests must match those of the loop below. If the ray ended on a hit the loop passes
    // over, an obstacle behind it would go unrecorded and the target would count as seen.
    const engine::Transform* ht = h.transform();
    if (is_at_or_below(ht, &aim) || !is_at_or_below(ht, self)) return true;
    const engine::Collider* hc = h.collider.get();
    return friendly_guard && hc != nullptr && (hc == body || hc == lean_col);
  };
  world().system<engine::PhysicsSystem>().raycast_until(eye, targetDirection, targetDistance,
                                                        searchMask, hits, decides);
  // Starts from clear: when no hit blocks, even when the ray met nothing at all, the target is
  // visible.
  sightBlocked = false;

  const bool sprinting = walker != nullptr && ai_kit::sprinting(*walker);
  // The player goes unnoticed from behind only when nothing has roused the animal: no chase time
  // left, no hit in the last 6 s, no shot heard and no sprinting. After a hit at 100 s the blind
  // zone is back once 106 s has passed.
  if (!huntPlayer && timeout < t_now && t_now > attackedTime + kAlerted && at_player &&
      !heardPlayer && !sprinting) {
    if (glm::dot(targetDirection, transform().forward()) < kBlindZone) {
      playerIsBehind = true;
      sightBlocked = true;
      targetVisible = false;
      return;
    }
  }
  playerIsBehind = false;

  // The first hit that matters settles it, so the hits must be in order along the ray. Hits on the
  // animal's own colliders are stepped over.
  for (const engine::RaycastHit& h : hits) {
    const engine::Transform* ht = h.transform();
    const bool on_target = is_at_or_below(ht, &aim);
    if (!on_target && !is_at_or_below(ht, self)) {
      sightBlocked = true;
      break;
    }
    const engine::Collider* hc = h.collider.get();
    if (friendly_guard && hc != nullptr && (hc == body || hc == lean_col)) {
      sightBlocked = true;
      break;
    }
    if (on_target) {
      attackHit = h;
      break;
    }
  }

  if (!sightBlocked) {
    targetVisible = true;
    // A player seen by the body ends the pursuit; one seen at the lean point keeps it on.
    pursueTarget = target_is_lean_point();
    return;
  }
  // Reached only with the view blocked. A target agent whose attackTime is still ahead is heard
  // within listenRange, measured between the two objects' positions rather than from the eye.
  if (const AI* npc = TargetAIComponent.get(); npc != nullptr && !huntPlayer &&
                                               t_now < npc->attackTime &&
                                               glm::length(own - aim.position()) < listenRange) {
    heardTarget = true;
    timeout = t_now + kPursuit;
  }
  targetVisible = false;
}

void AI::SearchTarget(glm::vec3 /*position*/) {
  if (!attackFinished) return;
  // With nothing left to chase, a timeout of 0 lies in the past, so the chase counts as over.
  if (!target_is_player_body() && !target_is_lean_point() && !target_ai_enabled()) {
    damaged = false;
    timeout = 0.f;
    return;
  }
  if (huntPlayer) return;
  // Set first, because TravelToPoint takes its speed from speedAmt.
  speedAmt = runSpeed;
  TravelToPoint(target->transform().position());
}

}  // namespace game
