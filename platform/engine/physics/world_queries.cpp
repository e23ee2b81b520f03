// Ray, sweep and overlap queries of PhysicsWorld.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {
namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A query's path: start, unit direction and length, or nothing when the request is unusable.
struct Path {
  glm::vec3 from{0.0f};
  glm::vec3 dir{0.0f};
  float length = 0.0f;
  glm::vec3 to() const { return from + dir * length; }
};

std::optional<Path> make_path(const glm::vec3& origin, const glm::vec3& direction,
                              float max_distance) {
  if (!finite(origin) || !finite(direction) || !(max_distance > 0.0f)) return std::nullopt;
  const float n = glm::length(direction);
  if (!(n > 1e-12f) || !std::isfinite(n)) return std::nullopt;
  return Path{origin, direction / n, std::min(max_distance, PhysicsWorld::kMaxQueryDistance)};
}

// Bullet's default ray test against convex shapes stops a millimetre or two short of curved
// surfaces; the GJK variant lands on them.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

bool usable_size(float v) {
  return std::isfinite(v) && v > 0.0f;
}

RayHit make_hit(const PhysicsWorldState& s, const btCollisionObject* object, float fraction,
                const glm::vec3& point, btVector3 normal, bool normal_in_world, const Path& path) {
  const auto index = static_cast<std::uint32_t>(object->getUserIndex());
  const ColliderSlot& slot = s.slots[index];
  if (!normal_in_world) normal = object->getWorldTransform().getBasis() * normal;
  glm::vec3 n = to_glm(normal);
  const float len = glm::length(n);
  if (len > 0.0f) n /= len;
  RayHit hit;
  hit.point = point;
  hit.normal = n;
  hit.distance = fraction * path.length;
  hit.collider = slot.id(index);
  hit.user_data = slot.user_data;
  hit.material = s.material_names[slot.material];
  return hit;
}

bool sees(const PhysicsWorldState& s, const btBroadphaseProxy* proxy, std::uint32_t mask) {
  return s.query_sees(s.slot_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                      mask);
}

class AllHits final : public btCollisionWorld::RayResultCallback {
 public:
  AllHits(const PhysicsWorldState& s, std::uint32_t mask, const Path& path,
          std::vector<RayHit>& hits)
      : s_(s), mask_(mask), path_(path), hits_(hits) {
    m_flags = kRayFlags;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return sees(s_, proxy, mask_); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    m_collisionObject = r.m_collisionObject;
    const glm::vec3 point = path_.from + path_.dir * (r.m_hitFraction * path_.length);
    const RayHit hit = make_hit(s_, r.m_collisionObject, r.m_hitFraction, point, r.m_hitNormalLocal,
                                normal_in_world, path_);
    // A surface collider reports each triangle it is crossed at; keep its nearest.
    for (RayHit& seen : hits_) {
      if (seen.collider == hit.collider) {
        if (hit.distance < seen.distance) seen = hit;
        return m_closestHitFraction;
      }
    }
    hits_.push_back(hit);
    // Leaving the closest fraction at 1 keeps the whole ray length in play.
    return m_closestHitFraction;
  }

 private:
  const PhysicsWorldState& s_;
  std::uint32_t mask_;
  const Path& path_;
  std::vector<RayHit>& hits_;
};

class ClosestHit final : public btCollisionWorld::RayResultCallback {
 public:
  ClosestHit(const PhysicsWorldState& s, std::uint32_t mask, const Path& path)
      : s_(s), mask_(mask), path_(path) {
    m_flags = kRayFlags;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return sees(s_, proxy, mask_); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    const glm::vec3 point = path_.from + path_.dir * (r.m_hitFraction * path_.length);
    hit = make_hit(s_, r.m_collisionObject, r.m_hitFraction, point, r.m_hitNormalLocal,
                   normal_in_world, path_);
    return r.m_hitFraction;
  }

  std::optional<RayHit> hit;

 private:
  const PhysicsWorldState& s_;
  std::uint32_t mask_;
  const Path& path_;
};

class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  ClosestSweep(const PhysicsWorldState& s, std::uint32_t mask, const Path& path)
      : s_(s), mask_(mask), path_(path) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return sees(s_, proxy, mask_); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    m_closestHitFraction = r.m_hitFraction;
    hit = make_hit(s_, r.m_hitCollisionObject, r.m_hitFraction, to_glm(r.m_hitPointLocal),
                   r.m_hitNormalLocal, normal_in_world, path_);
    return r.m_hitFraction;
  }

  std::optional<RayHit> hit;

 private:
  const PhysicsWorldState& s_;
  std::uint32_t mask_;
  const Path& path_;
};

std::optional<RayHit> sweep(const PhysicsWorldState& s, const btConvexShape& shape,
                            const Path& path, std::uint32_t mask) {
  const btQuaternion identity = btQuaternion::getIdentity();
  const btTransform from(identity, to_bt(path.from));
  const btTransform to(identity, to_bt(path.to()));
  ClosestSweep callback(s, mask, path);
  s.world->convexSweepTest(&shape, from, to, callback);
  return callback.hit;
}

std::size_t overlap(const PhysicsWorldState& s, btCollisionShape& shape, const glm::vec3& center,
                    std::uint32_t mask, std::vector<ColliderId>& out) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
  const auto accept = [&s, mask](const ColliderSlot& slot, ColliderId) {
    return s.query_sees(slot, mask);
  };
  collect_contacts(s, probe, accept, out);
  std::sort(out.begin(), out.end());
  return out.size();
}

// Bullet measures a capsule between its cap centres; ours is end to end.
btCapsuleShape upright_capsule(float radius, float height) {
  return btCapsuleShape(radius, std::max(0.0f, height - 2.0f * radius));
}

}  // namespace

std::size_t PhysicsWorld::raycast_all(const glm::vec3& origin, const glm::vec3& direction,
                                      float max_distance, std::uint32_t mask,
                                      std::vector<RayHit>& hits) const {
  hits.clear();
  const auto path = make_path(origin, direction, max_distance);
  if (!path) return 0;
  AllHits callback(*state_, mask, *path, hits);
  state_->world->rayTest(to_bt(path->from), to_bt(path->to()), callback);
  return hits.size();
}

std::optional<RayHit> PhysicsWorld::raycast_closest(const glm::vec3& origin,
                                                    const glm::vec3& direction, float max_distance,
                                                    std::uint32_t mask) const {
  const auto path = make_path(origin, direction, max_distance);
  if (!path) return std::nullopt;
  ClosestHit callback(*state_, mask, *path);
  state_->world->rayTest(to_bt(path->from), to_bt(path->to()), callback);
  return callback.hit;
}

std::optional<RayHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to,
                                             std::uint32_t mask) const {
  return raycast_closest(from, to - from, glm::length(to - from), mask);
}

std::optional<RayHit> PhysicsWorld::sphere_cast(const glm::vec3& origin, float radius,
                                                const glm::vec3& direction, float max_distance,
                                                std::uint32_t mask) const {
  const auto path = make_path(origin, direction, max_distance);
  if (!path || !usable_size(radius)) return std::nullopt;
  const btSphereShape sphere(radius);
  return sweep(*state_, sphere, *path, mask);
}

std::optional<RayHit> PhysicsWorld::capsule_cast(const glm::vec3& center, float radius,
                                                 float height, const glm::vec3& direction,
                                                 float max_distance, std::uint32_t mask) const {
  const auto path = make_path(center, direction, max_distance);
  if (!path || !usable_size(radius) || !usable_size(height)) return std::nullopt;
  const btCapsuleShape capsule = upright_capsule(radius, height);
  return sweep(*state_, capsule, *path, mask);
}

std::size_t PhysicsWorld::overlap_sphere(const glm::vec3& center, float radius, std::uint32_t mask,
                                         std::vector<ColliderId>& out) const {
  out.clear();
  if (!finite(center) || !usable_size(radius)) return 0;
  btSphereShape sphere(radius);
  return overlap(*state_, sphere, center, mask, out);
}

std::size_t PhysicsWorld::overlap_capsule(const glm::vec3& center, float radius, float height,
                                          std::uint32_t mask, std::vector<ColliderId>& out) const {
  out.clear();
  if (!finite(center) || !usable_size(radius) || !usable_size(height)) return 0;
  btCapsuleShape capsule = upright_capsule(radius, height);
  return overlap(*state_, capsule, center, mask, out);
}

}  // namespace engine
