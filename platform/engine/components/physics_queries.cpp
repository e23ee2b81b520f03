// PhysicsSystem queries: the physics world's answers turned into scene terms.

#include <algorithm>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

// Runs ray, sweep and overlap tests in the physics world and hands the answers back as scene
// colliders and objects. A query that reaches the physics world calls sync_poses first, so that it
// sees objects where they stand now and not where the last sync left them. Ray hits pass through
// to_scene, and overlap results go by way of id_scratch_ to to_colliders; both leave out whatever
// no longer leads to a collider. The scratch lists are members shared between queries, so their
// contents last only until the next query that fills them.
bool PhysicsSystem::to_scene(const RayHit& hit, RaycastHit& out) const {
  Collider* c = from_user_data(hit.user_data);
  if (c == nullptr) return false;
  out.point = hit.point;
  out.normal = hit.normal;
  out.distance = hit.distance;
  out.collider = Handle<Collider>(c);
  out.object = c->scene_object_handle();
  return true;
}

std::optional<RaycastHit> PhysicsSystem::to_scene(const std::optional<RayHit>& hit) const {
  RaycastHit out;
  // The order of the two tests matters: the hit is dereferenced only once it is known to exist. A
  // miss and a hit whose collider can't be found both come out as nullopt.
  if (!hit || !to_scene(*hit, out)) return std::nullopt;
  return out;
}

// Works on what the overlap query just before it left in id_scratch_, so the two calls must stay
// together. The count returned is that of the colliders found, which can be lower than the number
// of ids.
std::size_t PhysicsSystem::to_colliders(std::vector<Collider*>& out) {
  out.clear();
  for (ColliderId id : id_scratch_)
    if (Collider* c = collider_of(id)) out.push_back(c);
  return out.size();
}

void PhysicsSystem::reserve_for_every_collider(std::vector<RayHit>& hits) const {
  // Doubling at least, so that a scene being built does not grow it one collider at a time.
  const std::size_t n = world_.collider_count();
  // With capacity 100 and 101 colliders this reserves 200; with 300 colliders it reserves 300. At
  // 100 or fewer nothing happens, and the capacity never shrinks.
  if (hits.capacity() < n) hits.reserve(std::max(n, 2 * hits.capacity()));
}

std::size_t PhysicsSystem::raycast_all(const glm::vec3& origin, const glm::vec3& direction,
                                       float max_distance, std::uint32_t mask,
                                       std::vector<RaycastHit>& hits) {
  ++raycast_all_count_;
  sync_poses();
  reserve_for_every_collider(ray_scratch_);
  world_.raycast_all(origin, direction, max_distance, mask, ray_scratch_);
  hits.clear();
  // A ray into a crowd that has closed in finds more than it ever did; with room for one hit
  // per collider from the first ray on, a steady frame never grows the caller's list.
  if (hits.capacity() < ray_scratch_.capacity()) hits.reserve(ray_scratch_.capacity());
  RaycastHit out;
  for (const RayHit& h : ray_scratch_)
    if (to_scene(h, out)) hits.push_back(out);
  // Counts the converted hits, not those in ray_scratch_, as some may have been dropped on the
  // way.
  return hits.size();
}

std::size_t PhysicsSystem::raycast_until(const glm::vec3& origin, const glm::vec3& direction,
                                         float max_distance, std::uint32_t mask,
                                         std::vector<RaycastHit>& hits, StopTest<RaycastHit> stop) {
  ++raycast_all_count_;
  sync_poses();
  reserve_for_every_collider(ray_scratch_);
  // Must be emptied before the cast, because the callback appends to it while the search is still
  // running.
  hits.clear();
  // Each hit goes to the scene as it is found, so that the caller's test sees it at once.
  world_.raycast_until(origin, direction, max_distance, mask, ray_scratch_, [&](const RayHit& h) {
    RaycastHit out;
    // False lets the search go on: a hit without a collider is neither listed nor shown to the
    // caller's test.
    if (!to_scene(h, out)) return false;
    hits.push_back(out);
    // The hit is stored before it is tested, so the one that ends the search is the last in the
    // list.
    return stop(hits.back());
  });
  return hits.size();
}

std::optional<RaycastHit> PhysicsSystem::raycast_closest(const glm::vec3& origin,
                                                         const glm::vec3& direction,
                                                         float max_distance, std::uint32_t mask) {
  sync_poses();
  return to_scene(world_.raycast_closest(origin, direction, max_distance, mask));
}

std::optional<RaycastHit> PhysicsSystem::linecast(const glm::vec3& from, const glm::vec3& to,
                                                  std::uint32_t mask) {
  sync_poses();
  return to_scene(world_.linecast(from, to, mask));
}

std::optional<RaycastHit> PhysicsSystem::sphere_cast(const glm::vec3& origin, float radius,
                                                     const glm::vec3& direction, float max_distance,
                                                     std::uint32_t mask) {
  sync_poses();
  return to_scene(world_.sphere_cast(origin, radius, direction, max_distance, mask));
}

std::optional<RaycastHit> PhysicsSystem::capsule_cast(const glm::vec3& center, float radius,
                                                      float height, const glm::vec3& direction,
                                                      float max_distance, std::uint32_t mask) {
  sync_poses();
  return to_scene(world_.capsule_cast(center, radius, height, direction, max_distance, mask));
}

std::size_t PhysicsSystem::overlap_sphere(const glm::vec3& center, float radius, std::uint32_t mask,
                                          std::vector<Collider*>& out) {
  sync_poses();
  // The returned count is ignored, since to_colliders counts again after the lookup.
  world_.overlap_sphere(center, radius, mask, id_scratch_);
  return to_colliders(out);
}

std::size_t PhysicsSystem::overlap_capsule(const glm::vec3& center, float radius, float height,
                                           std::uint32_t mask, std::vector<Collider*>& out) {
  sync_poses();
  world_.overlap_capsule(center, radius, height, mask, id_scratch_);
  return to_colliders(out);
}

bool PhysicsSystem::check_sphere(const glm::vec3& center, float radius, std::uint32_t mask) {
  sync_poses();
  // Only the number of ids matters here, so they aren't turned into colliders; id_scratch_ is
  // still overwritten.
  return world_.overlap_sphere(center, radius, mask, id_scratch_) > 0;
}

std::optional<RaycastHit> PhysicsSystem::raycast_collider(const Collider& collider,
                                                          const glm::vec3& origin,
                                                          const glm::vec3& direction,
                                                          float max_distance, std::uint32_t mask) {
  // Tested before the sync, so a collider outside the world costs no pose update, and its id,
  // which remove resets, is not passed on.
  if (!collider.in_world()) return std::nullopt;
  sync_poses();
  return to_scene(
      world_.raycast_one(collider.collider_id(), origin, direction, max_distance, mask));
}

}  // namespace engine
