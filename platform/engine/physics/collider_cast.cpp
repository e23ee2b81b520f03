/*
 * Answers ray and sweep queries against one collider slot, using its pose and shape data. A ray
 * against anything but a mesh is turned into the shape's own frame, tested there by a ray_*
 * function, and its hit carried back by to_world. Mesh rays, and sweeps against anything but a
 * heightfield, go to Bullet in world space, where the small callback classes collect the nearest
 * hit. Heightfield sweeps use the grid's own sphere test or, for other shapes, Bullet in short
 * pieces.
 */
#include "platform/engine/physics/collider_cast.hpp"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/physics/bullet_convert.hpp"

namespace engine {
namespace {

// From the shape's frame back to the world.
ShapeHit to_world(const ColliderSlot& slot, const ShapeHit& local) {
  // The normal only turns, while the point turns and shifts. t needs no change, because a rotation
  // and a shift keep lengths.
  return ShapeHit{local.t, slot.rotation * local.normal,
                  slot.shape_origin + slot.rotation * local.point};
}

// Bullet's own ray test, for triangle meshes (their tree is Bullet's).
class NearestRay final : public btCollisionWorld::RayResultCallback {
 public:
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    // hasHit() looks at this pointer, so without it a mesh ray would count as a miss.
    m_collisionObject = r.m_collisionObject;
    // Shortens the ray to this hit, so that later triangles count only when they are nearer.
    m_closestHitFraction = r.m_hitFraction;
    normal = normal_in_world
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  btVector3 normal{0, 0, 0};
};

class NearestSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    m_closestHitFraction = r.m_hitFraction;
    normal = normal_in_world
                 ? r.m_hitNormalLocal
                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Taken as a world point despite its name, as Bullet's own closest-hit sweep callback does.
    point = r.m_hitPointLocal;
    found = true;
    return r.m_hitFraction;
  }
  bool found = false;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

glm::vec3 unit(const btVector3& v) {
  const glm::vec3 g = to_glm(v);
  const float len = glm::length(g);
  // A zero vector comes back unchanged instead of being divided by zero into NaNs.
  return len > 0.0f ? g / len : g;
}

// Bullet's sweep of `shape` from o + d * t0 to o + d * t1 against one collider.
std::optional<ShapeHit> bullet_sweep(const ColliderSlot& slot, const btConvexShape& shape,
                                     const glm::vec3& o, const glm::vec3& d, float t0, float t1) {
  const btQuaternion identity = btQuaternion::getIdentity();
  const btTransform from(identity, to_bt(o + d * t0));
  const btTransform to(identity, to_bt(o + d * t1));
  NearestSweep callback;
  btCollisionObject* object = slot.object.get();
  btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                      object->getWorldTransform(), callback, 0.0f);
  if (!callback.found) return std::nullopt;
  // Bullet's fraction covers only this piece of the path: with t0 = 4, t1 = 6 and a fraction of
  // 0.25, the touch is at 4.5.
  return ShapeHit{t0 + callback.m_closestHitFraction * (t1 - t0), unit(callback.normal),
                  to_glm(callback.point)};
}

}  // namespace

std::optional<ShapeHit> ray_collider(const ColliderSlot& slot, const glm::vec3& o,
                                     const glm::vec3& d, float t_max) {
  // The conjugate is the inverse only for a unit quaternion, which holds because add_collider and
  // set_pose normalise the rotation.
  const glm::quat inverse = glm::conjugate(slot.rotation);
  const glm::vec3 lo = inverse * (o - slot.shape_origin);
  const glm::vec3 ld = inverse * d;
  std::optional<ShapeHit> hit;
  switch (slot.kind) {
    case ShapeKind::sphere:
      hit = ray_sphere(lo, ld, glm::vec3(0.0f), slot.dims.x, t_max);
      break;
    case ShapeKind::box:
      hit = ray_box(lo, ld, slot.dims, t_max);
      break;
    case ShapeKind::capsule:
      hit = ray_capsule(lo, ld, glm::vec3(0.0f, -slot.dims.y, 0.0f),
                        glm::vec3(0.0f, slot.dims.y, 0.0f), slot.dims.x, t_max);
      break;
    case ShapeKind::cylinder:
      hit = ray_cylinder(lo, ld, slot.dims.x, slot.dims.y, t_max);
      break;
    case ShapeKind::heightfield:
      // slot.dims here is the shift from the shape's frame to the grid's, where sample (0, 0) has
      // x = z = 0. It is taken off the hit point again before to_world; t and the normal do not
      // depend on a shift.
      hit = ray_heightfield(*slot.field, slot.range, lo + slot.dims, ld, t_max);
      if (hit) hit->point -= slot.dims;
      break;
    case ShapeKind::mesh: {
      const btVector3 from = to_bt(o);
      const btVector3 to = to_bt(o + d * t_max);
      NearestRay callback;
      callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      btCollisionObject* object = slot.object.get();
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), object,
                                      object->getCollisionShape(), object->getWorldTransform(),
                                      callback);
      if (!callback.hasHit()) return std::nullopt;
      const float t = callback.m_closestHitFraction * t_max;
      // Already in world space, so it returns here and must not pass through to_world.
      return ShapeHit{t, unit(callback.normal), o + d * t};
    }
  }
  if (!hit) return std::nullopt;
  return to_world(slot, *hit);
}

std::optional<ShapeHit> sweep_collider(const ColliderSlot& slot, const btConvexShape& shape,
                                       float sphere_radius, const glm::vec3& o, const glm::vec3& d,
                                       float t_max) {
  if (slot.kind != ShapeKind::heightfield) return bullet_sweep(slot, shape, o, d, 0.0f, t_max);

  const glm::quat inverse = glm::conjugate(slot.rotation);
  const glm::vec3 lo = inverse * (o - slot.shape_origin) + slot.dims;
  const glm::vec3 ld = inverse * d;
  if (sphere_radius > 0.0f) {
    auto hit = sphere_sweep_heightfield(*slot.field, slot.range, lo, ld, sphere_radius, t_max);
    if (!hit) return std::nullopt;
    hit->point -= slot.dims;
    return to_world(slot, *hit);
  }
  // Bullet sweeps a concave shape by testing every triangle under the box of the whole path,
  // so a long path goes in pieces about a cell long, stopping at the first piece that touches.
  const float piece = std::max(slot.field->cell_size, 1.0f);
  // Pieces run in path order, so the first one that touches holds the nearest touch. With 0.5 m
  // cells and t_max = 2.5 they are 0..1, 1..2 and 2..2.5; with t_max = 0 there are none and the
  // result is empty.
  for (float from = 0.0f; from < t_max; from += piece) {
    const float to = std::min(from + piece, t_max);
    if (auto hit = bullet_sweep(slot, shape, o, d, from, to)) return hit;
  }
  return std::nullopt;
}

}  // namespace engine
