/*
 * Fires, reloads and applies the hits of a weapon, all timed by the world's game clock. A shot
 * passes the gates of readiness, magazine, fire rate and living shooter, then spends a round,
 * updates the time stamps and casts its pellets. Pellets are gathered per object struck, and each
 * of those objects then goes through the hit path once, which calls the hook and passes damage to
 * the nearest health handler. The last-shot stamp is shared by the fire-rate gate and the burst
 * test, so the order in which it is read and written matters.
 */
#include "platform/kit/player/weapon.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/kit/player/damageable.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/view_ray.hpp"

namespace kit {
namespace {

// Game time is summed from float frame steps; a shot due exactly on the
// interval must not slip a frame on rounding.
constexpr double kTimeEpsilon = 1e-6;

// A direction within `degrees` of the unit `forward`, uniform over the cone's
// disc. The turn axes are any two perpendicular to forward.
glm::vec3 spread_direction(engine::Random& random, glm::vec3 forward, float degrees) {
  glm::vec3 side = glm::cross(engine::math::kUp, forward);
  // The cross product shrinks to nothing when forward is almost straight up or down, and
  // normalizing it would then give an invalid axis; the right axis takes over.
  if (glm::dot(side, side) < 1e-8f) side = engine::math::kRight;
  side = glm::normalize(side);
  const glm::vec3 lift = glm::cross(forward, side);
  // The square root keeps the pellets even over the disc's area; without it they would crowd the
  // centre. With 4 degrees and a random value of 0.25 the radius is 2 degrees, and a quarter of
  // the pellets fall inside it.
  const float radius = degrees * std::sqrt(random.value());
  const float turn = glm::radians(360.f * random.value());
  const glm::quat q = engine::math::angle_axis(radius * std::cos(turn), lift) *
                      engine::math::angle_axis(radius * std::sin(turn), side);
  return glm::normalize(q * forward);
}

}  // namespace

std::string_view fire_sound_name(WeaponKind kind, bool silenced) {
  if (kind == WeaponKind::bow) return engine::clip_names::kShotTwang;
  if (silenced) return engine::clip_names::kShotThud;
  return kind == WeaponKind::shotgun ? engine::clip_names::kShotBoom
                                     : engine::clip_names::kShotCrack;
}

const engine::ClassInfo& Weapon::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<Weapon>("Weapon")
          .field("owned", &Weapon::owned)
          .field("ammo", &Weapon::ammo)
          .field("magazine", &Weapon::magazine)
          .field("magazineSize", &Weapon::magazineSize)
          .field("damage", &Weapon::damage)
          .field("range", &Weapon::range)
          .field("fireRate", &Weapon::fireRate)
          .field("burstStart", &Weapon::burstStart)
          .field("silenced", &Weapon::silenced)
          .field("scopeForcesFirstPerson", &Weapon::scopeForcesFirstPerson)
          .field("readyTime", &Weapon::readyTime)
          .field("releaseTimer", &Weapon::releaseTimer)
          .field("meleeSwingDelay", &Weapon::meleeSwingDelay)
          .field("recoil", &Weapon::recoil)
          .field("spread", &Weapon::spread)
          .field("pellets", &Weapon::pellets)
          .field("hitMask", &Weapon::hitMask)
          .field("kind", &Weapon::kind)
          .op("reload", &Weapon::reload)
          .build();
  return info;
}

double Weapon::now() const {
  return world().clock().game_time();
}

double Weapon::interval() const {
  // A rate of 4 gives 0.25 s between shots; a rate of zero or less gives 0, which means no wait
  // and avoids the division.
  return fireRate > 0.f ? 1.0 / static_cast<double>(fireRate) : 0.0;
}

void Weapon::drawn() {
  drawn_at_ = now();
}

bool Weapon::ready() const {
  return now() + kTimeEpsilon >= drawn_at_ + static_cast<double>(readyTime);
}

bool Weapon::burst_over() const {
  // At 4 shots per second the burst ends once more than 0.25 + 0.15 = 0.40 s have passed since the
  // last shot.
  return now() - last_shot_ > interval() + kBurstSlack;
}

void Weapon::trigger_released() {
  releaseTimer = static_cast<float>(now());
}

bool Weapon::fire() {
  // Every refusal comes before the round is spent, so a failed attempt leaves the magazine, stamps
  // and sound untouched.
  if (!ready() || magazine <= 0) return false;
  if (now() + kTimeEpsilon < last_shot_ + interval()) return false;
  PlayerState* shooter = scene_object().get_component_in_parent<PlayerState>();
  if (shooter != nullptr && shooter->dead()) return false;

  --magazine;
  // Must run before last_shot_ is updated: afterwards the elapsed time would be 0 and no shot
  // would ever open a new burst.
  if (burst_over()) burstStart = static_cast<float>(now());
  last_shot_ = now();
  releaseTimer = static_cast<float>(last_shot_);
  play(shotClip);

  // Without a main camera the weapon aims along its own barrel.
  const ViewRay aim =
      main_camera_ray(world()).value_or(ViewRay{transform().position(), transform().forward()});
  const engine::Transform* own_body = shooter != nullptr ? &shooter->transform() : nullptr;
  struck_.clear();
  // A pellet count of zero or less still casts one ray. Each ray starts again from the shared aim,
  // so the deviations do not add up.
  for (std::int32_t i = 0; i < std::max(pellets, 1); ++i) {
    ViewRay ray = aim;
    if (spread > 0.f) ray.direction = spread_direction(world().random(), aim.direction, spread);
    const auto first =
        first_hit(world(), ray, range, static_cast<std::uint32_t>(hitMask), own_body, hits_);
    if (!first || !first->object.alive()) continue;
    if (on_impact)
      if (engine::SceneObject* struck = first->object.get())
        on_impact(first->point, first->normal, *struck);
    // Matches by object, so eight pellets with five on one target and three on another make two
    // entries, of 5 and 3.
    auto same = [&](const Struck& s) { return s.object == first->object; };
    if (auto it = std::find_if(struck_.begin(), struck_.end(), same); it != struck_.end())
      ++it->pellets;
    else
      struck_.push_back({first->object, 1});
  }
  // One hit per object struck, however many pellets it took: the game's hit
  // handler counts shots, the character health counts pellets.
  for (const Struck& s : struck_)
    if (engine::SceneObject* target = s.object.get()) hit(*target, s.pellets);
  return true;
}

void Weapon::reload() {
  // In 64 bits: a magazine below zero (set by a script) widens the room past an int.
  const std::int64_t room =
      std::max<std::int64_t>(0, std::int64_t{magazineSize} - std::int64_t{magazine});
  // The smaller of free room and reserve moves: size 5 with 2 loaded and 2 in reserve moves 2,
  // leaving 4 and 0. A negative reserve counts as empty, so it never drains the magazine.
  const auto moved =
      static_cast<std::int32_t>(std::min<std::int64_t>(room, std::max<std::int32_t>(0, ammo)));
  magazine += moved;
  ammo -= moved;
  if (moved > 0) play(reloadClip);
}

void Weapon::play(const engine::ClipRef& clip) {
  if (clip == nullptr) return;
  if (engine::AudioSourceComponent* source = audio.get()) source->play_one_shot(clip);
}

void Weapon::hit(engine::SceneObject& hit_object, std::int32_t pellets_struck) {
  // Runs even when the object has no health handler, and its result does not affect the damage
  // below.
  if (on_hit) on_hit(hit_object);
  Damageable* health = hit_object.get_component_in_parent<Damageable>();
  if (health == nullptr) return;
  PlayerState* shooter = scene_object().get_component_in_parent<PlayerState>();
  // A weapon with no player above it names the root of its own hierarchy as the attacker.
  engine::SceneObject& attacker =
      shooter != nullptr ? shooter->scene_object() : transform().root().scene_object();
  // Damage grows with the pellets that landed: 10 per pellet and 5 pellets give 50 in a single
  // call.
  health->apply_damage(damage * static_cast<float>(std::max(pellets_struck, 1)), &attacker);
}

}  // namespace kit
