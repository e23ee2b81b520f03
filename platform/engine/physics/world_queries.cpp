// Ray, sweep and overlap queries of PhysicsWorld. Bullet's broadphase tree picks the
// colliders whose boxes the path crosses, in its own order; the exact tests are ours
// (collider_cast), except for triangle meshes and non-sphere sweeps, which go to Bullet.

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/collider_cast.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {
namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Metres a sweep's candidate is kept by beyond its box (see sweep).
constexpr float kSweepSpare = 0.01f;

bool usable_size(float v) {
  return std::isfinite(v) && v > 0.0f;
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

// Visits, in the broadphase's order, every enabled collider whose box (grown by the moving
// shape's box, for sweeps) the path crosses and that the query may see.
template <class Visit>
class PathWalk final : public btBroadphaseRayCallback {
 public:
  PathWalk(const PhysicsWorldState& s, std::uint32_t mask, const Path& path, Visit& visit)
      : s_(s), mask_(mask), visit_(visit) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = path.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / path.dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = path.length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!PhysicsWorldState::leaf_may_be_seen(*proxy, mask_)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto index = static_cast<std::uint32_t>(object->getUserIndex());
    const ColliderSlot& slot = s_.slots[index];
    if (s_.query_sees(slot, mask_)) visit_(slot, index);
    return true;
  }

 private:
  const PhysicsWorldState& s_;
  std::uint32_t mask_;
  Visit& visit_;
};

// `lo` and `hi` bound the moving shape about the path's point (zero for a ray).
template <class Visit>
void walk(const PhysicsWorldState& s, std::uint32_t mask, const Path& path, const btVector3& lo,
          const btVector3& hi, Visit&& visit) {
  PathWalk<std::remove_reference_t<Visit>> walker(s, mask, path, visit);
  s.world->getBroadphase()->rayTest(to_bt(path.from), to_bt(path.to()), walker, lo, hi);
}

const btVector3 kNoPad(0.0f, 0.0f, 0.0f);

// The broadphase's own ray walk, node for node: its dynamic tree, then its static one, each
// depth first with a node's second child first, and a leaf's collider visited when the ray
// crosses its box. `visit` returns true to end the walk. The ray has no pad.
template <class Visit>
void walk_until(PhysicsWorldState& s, std::uint32_t mask, const Path& path, Visit&& visit) {
  const btVector3 from = to_bt(path.from);
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = path.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / path.dir[i];
    signs[i] = inverse[i] < 0.0f;
  }
  std::vector<const btDbvtNode*>& stack = s.ray_stack;
  for (const btDbvt& tree : s.broadphase.m_sets) {
    if (tree.m_root == nullptr) continue;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar tmin = 1.0f;
      if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0.0f, path.length)) continue;
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
        continue;
      }
      const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      if (!PhysicsWorldState::leaf_may_be_seen(*proxy, mask)) continue;
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const auto index = static_cast<std::uint32_t>(object->getUserIndex());
      const ColliderSlot& slot = s.slots[index];
      if (s.query_sees(slot, mask) && visit(slot, index)) return;
    }
  }
}

RayHit make_hit(const PhysicsWorldState& s, const ColliderSlot& slot, std::uint32_t index,
                const ShapeHit& h) {
  RayHit hit;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.t;
  hit.collider = slot.id(index);
  hit.user_data = slot.user_data;
  hit.material = s.material_names[slot.material];
  return hit;
}

// Whether the shape's box [lo, hi], moved from path.from along path.dir for `reach`, meets the
// box [box_lo, box_hi]: a slab test of the path against the box grown by the shape's.
bool sweep_meets_box(const Path& path, float reach, const btVector3& lo, const btVector3& hi,
                     const btVector3& box_lo, const btVector3& box_hi) {
  float t0 = 0.0f, t1 = reach;
  for (int i = 0; i < 3; ++i) {
    const float a = box_lo[i] - hi[i] - path.from[i];
    const float b = box_hi[i] - lo[i] - path.from[i];
    const float d = path.dir[i];
    if (d == 0.0f) {
      if (a > 0.0f || b < 0.0f) return false;
      continue;
    }
    float ta = a / d, tb = b / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

std::optional<RayHit> sweep(const PhysicsWorldState& s, const btConvexShape& shape,
                            float sphere_radius, const Path& path, std::uint32_t mask) {
  // The broadphase walk takes the shape's own box, axis by axis: an upright capsule's is
  // much narrower than it is tall.
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  std::optional<RayHit> best;
  walk(s, mask, path, lo, hi, [&](const ColliderSlot& slot, std::uint32_t index) {
    const float reach = best ? best->distance : path.length;
    // The tree's leaves leave room round moving colliders' boxes; the box itself is closer,
    // and a shape that never meets it cannot touch the collider. A little to spare for the
    // narrow phase's tolerance.
    const btBroadphaseProxy& proxy = *slot.object->getBroadphaseHandle();
    const btVector3& box_lo = slot.own_box ? slot.box_lo : proxy.m_aabbMin;
    const btVector3& box_hi = slot.own_box ? slot.box_hi : proxy.m_aabbMax;
    const btVector3 spare(kSweepSpare, kSweepSpare, kSweepSpare);
    if (!sweep_meets_box(path, reach, lo, hi, box_lo - spare, box_hi + spare)) return;
    const auto h = sweep_collider(slot, shape, sphere_radius, path.from, path.dir, reach);
    if (h && (!best || h->t < best->distance)) best = make_hit(s, slot, index, *h);
  });
  return best;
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

// The answer to a sweep asked again with nothing changed that it could see, or a fresh one
// (see sweep_memo.hpp).
template <class Fresh>
std::optional<RayHit> remembered(PhysicsWorldState& s, SweepMemo::Key key, const Fresh& fresh) {
  key.changes = s.changes.on(key.mask);
  key.triggers = s.queries_hit_triggers ? 1u : 0u;
  if (const std::optional<RayHit>* answer = s.sweep_memo.find(key)) return *answer;
  const std::optional<RayHit> answer = fresh();
  s.sweep_memo.keep(key, answer);
  return answer;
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
  const PhysicsWorldState& s = *state_;
  walk(s, mask, *path, kNoPad, kNoPad, [&](const ColliderSlot& slot, std::uint32_t index) {
    if (const auto h = ray_collider(slot, path->from, path->dir, path->length)) {
      hits.push_back(make_hit(s, slot, index, *h));
    }
  });
  return hits.size();
}

std::size_t PhysicsWorld::raycast_until(const glm::vec3& origin, const glm::vec3& direction,
                                        float max_distance, std::uint32_t mask,
                                        std::vector<RayHit>& hits, StopTest<RayHit> stop) const {
  hits.clear();
  const auto path = make_path(origin, direction, max_distance);
  if (!path) return 0;
  PhysicsWorldState& s = *state_;
  walk_until(s, mask, *path, [&](const ColliderSlot& slot, std::uint32_t index) {
    const auto h = ray_collider(slot, path->from, path->dir, path->length);
    if (!h) return false;
    hits.push_back(make_hit(s, slot, index, *h));
    return stop(hits.back());
  });
  return hits.size();
}

std::optional<RayHit> PhysicsWorld::raycast_closest(const glm::vec3& origin,
                                                    const glm::vec3& direction, float max_distance,
                                                    std::uint32_t mask) const {
  const auto path = make_path(origin, direction, max_distance);
  if (!path) return std::nullopt;
  const PhysicsWorldState& s = *state_;
  std::optional<RayHit> best;
  walk(s, mask, *path, kNoPad, kNoPad, [&](const ColliderSlot& slot, std::uint32_t index) {
    const float reach = best ? best->distance : path->length;
    const auto h = ray_collider(slot, path->from, path->dir, reach);
    if (h && (!best || h->t < best->distance)) best = make_hit(s, slot, index, *h);
  });
  return best;
}

std::optional<RayHit> PhysicsWorld::raycast_one(ColliderId id, const glm::vec3& origin,
                                                const glm::vec3& direction, float max_distance,
                                                std::uint32_t mask) const {
  const PhysicsWorldState& s = *state_;
  const ColliderSlot* slot = s.find(id);
  if (slot == nullptr || !slot->enabled || !s.query_sees(*slot, mask)) return std::nullopt;
  const auto path = make_path(origin, direction, max_distance);
  if (!path) return std::nullopt;
  const auto h = ray_collider(*slot, path->from, path->dir, path->length);
  if (!h) return std::nullopt;
  return make_hit(s, *slot, id.index, *h);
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
  const SweepMemo::Key key{.from = origin,
                           .direction = direction,
                           .distance = max_distance,
                           .radius = radius,
                           .mask = mask};
  return remembered(*state_, key, [&] {
    const btSphereShape sphere(radius);
    return sweep(*state_, sphere, radius, *path, mask);
  });
}

std::optional<RayHit> PhysicsWorld::capsule_cast(const glm::vec3& center, float radius,
                                                 float height, const glm::vec3& direction,
                                                 float max_distance, std::uint32_t mask) const {
  const auto path = make_path(center, direction, max_distance);
  if (!path || !usable_size(radius) || !usable_size(height)) return std::nullopt;
  const SweepMemo::Key key{.from = center,
                           .direction = direction,
                           .distance = max_distance,
                           .radius = radius,
                           .height = height,
                           .mask = mask};
  return remembered(*state_, key, [&] {
    const btCapsuleShape capsule = upright_capsule(radius, height);
    return sweep(*state_, capsule, 0.0f, *path, mask);
  });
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
