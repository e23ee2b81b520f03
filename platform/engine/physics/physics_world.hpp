#pragma once
// The collision world: colliders posed by their objects, ray and shape queries on layer masks,
// trigger enter and leave reports, ignored pairs, and spin for bodies that turn on their own.
//
// Single-threaded like the rest of the engine. Every call that names a collider by id treats a
// gone id as an expected failure: it returns false, nullopt or a default and changes nothing.
// Results depend only on the sequence of calls, so the same calls give the same results.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/physics/collider_desc.hpp"
#include "platform/engine/physics/collider_id.hpp"
#include "platform/engine/physics/physics_results.hpp"
#include "platform/engine/physics/stop_test.hpp"

namespace engine {

struct PhysicsWorldState;

class PhysicsWorld {
 public:
  // Queries longer than this are cut to it: single-precision contact maths degrades beyond it.
  static constexpr float kMaxQueryDistance = 10000.0f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Colliders -------------------------------------------------------------------------

  // A description that cannot make a collider (layer outside 0..31, a size that is not finite
  // and positive, a missing or inconsistent mesh or heightfield, a pose that is not finite) is
  // refused with one log line, and the returned id is null. New colliders start enabled.
  ColliderId add_collider(const ColliderDesc& desc, const glm::vec3& position,
                          const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The id goes dead at once. A removed collider leaves every trigger it was in, and a removed
  // trigger lets go of everything it held, at the next step_triggers.
  bool remove_collider(ColliderId id);
  bool is_alive(ColliderId id) const;
  std::size_t collider_count() const;

  // Colliders follow their objects: the owner calls this whenever its transform changes.
  // A non-finite pose is refused.
  bool set_pose(ColliderId id, const glm::vec3& position, const glm::quat& rotation);
  // Hints for a pass that sets many poses in a row, whose colliders lie all over memory: the
  // first asks for the collider's own record, the second (a few poses later, once that record
  // is at hand) for the collision object behind it that set_pose writes. Neither changes
  // anything or fails on a dead id.
  void prefetch_pose(ColliderId id) const;
  void prefetch_pose_object(ColliderId id) const;
  std::optional<glm::vec3> position(ColliderId id) const;
  std::optional<glm::quat> rotation(ColliderId id) const;

  // A disabled collider is invisible to queries and triggers; it leaves every trigger it was
  // in (and a disabled trigger lets go of all it held) at the next step_triggers.
  bool set_enabled(ColliderId id, bool enabled);
  bool is_enabled(ColliderId id) const;

  bool set_layer(ColliderId id, int layer);
  int layer(ColliderId id) const;                  // -1 when gone
  bool is_trigger(ColliderId id) const;            // false when gone
  std::uint64_t user_data(ColliderId id) const;    // 0 when gone
  std::string_view material(ColliderId id) const;  // empty when gone

  // --- Queries ---------------------------------------------------------------------------
  // Directions need not be unit length; a zero direction, a distance that is not positive or
  // a non-finite argument finds nothing. Disabled colliders are never found; triggers only
  // while queries_hit_triggers is set. Ignored pairs do not affect queries.

  void set_queries_hit_triggers(bool on);
  bool queries_hit_triggers() const;

  // Every collider on the ray, one hit each (its nearest), in the order the broadphase visits
  // them: not sorted by distance. `hits` is cleared first and its capacity reused; returns the
  // hit count. A ray that starts inside a convex collider does not hit it.
  std::size_t raycast_all(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                          std::uint32_t mask, std::vector<RayHit>& hits) const;
  // The hits of raycast_all in the same order, up to and including the first for which
  // `stop` says true: the colliders the broadphase would visit after it are neither tested
  // nor visited. Returns the hit count.
  std::size_t raycast_until(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                            std::uint32_t mask, std::vector<RayHit>& hits,
                            StopTest<RayHit> stop) const;
  std::optional<RayHit> raycast_closest(const glm::vec3& origin, const glm::vec3& direction,
                                        float max_distance, std::uint32_t mask) const;
  // The ray against one collider alone: its hit, as raycast_all would report it, when the
  // collider is in the world and enabled and a query on `mask` sees it. No tree is walked:
  // a caller that knows the few colliders that matter to it asks them first, and casts
  // into the crowd only when one is on the ray.
  std::optional<RayHit> raycast_one(ColliderId id, const glm::vec3& origin,
                                    const glm::vec3& direction, float max_distance,
                                    std::uint32_t mask) const;
  // The nearest hit on the segment from `from` to `to`.
  std::optional<RayHit> linecast(const glm::vec3& from, const glm::vec3& to,
                                 std::uint32_t mask) const;

  // Sweeps: the nearest contact of a moving shape. distance is how far the shape travels
  // before it touches; point and normal are those of the contact, the normal facing the
  // shape. A shape that starts touching or inside a collider and moves further in hits it at
  // distance 0; one that moves away from it does not hit it. The last few sweeps are kept: one
  // asked again with the same arguments while nothing on its mask's layers changed (see
  // sweep_memo.hpp) gets the kept answer without a walk of the tree.
  std::optional<RayHit> sphere_cast(const glm::vec3& origin, float radius,
                                    const glm::vec3& direction, float max_distance,
                                    std::uint32_t mask) const;
  // An upright capsule (axis Y, height end to end) centred at `center`.
  std::optional<RayHit> capsule_cast(const glm::vec3& center, float radius, float height,
                                     const glm::vec3& direction, float max_distance,
                                     std::uint32_t mask) const;

  // Colliders that touch or overlap the shape, ordered by id. `out` is cleared first; returns
  // the count.
  std::size_t overlap_sphere(const glm::vec3& center, float radius, std::uint32_t mask,
                             std::vector<ColliderId>& out) const;
  std::size_t overlap_capsule(const glm::vec3& center, float radius, float height,
                              std::uint32_t mask, std::vector<ColliderId>& out) const;

  // --- Pairs and triggers ----------------------------------------------------------------

  // Switches off (or back on) the reports between two colliders. Takes effect at the next
  // step_triggers even for a pair that already overlaps: an ignored pair reports nothing, not
  // even the leave of a pair that was inside. Removing either collider forgets the pair.
  bool ignore_collision(ColliderId a, ColliderId b, bool ignore = true);
  bool is_collision_ignored(ColliderId a, ColliderId b) const;

  // Compares what overlaps each enabled trigger now with the previous step and writes the
  // changes to `events` (cleared first): all leaves, then all enters, each ordered by trigger
  // and then other id. Leaves come first so that an object crossing from one volume into a
  // neighbouring one ends in the state of the volume it entered. Another trigger counts as
  // an overlapping collider; touching counts as overlapping.
  void step_triggers(std::vector<TriggerEvent>& events);

  // --- Spin ------------------------------------------------------------------------------

  // World-space angular velocity in degrees per second (the axis is its direction, the rate
  // its length). Refused for static colliders.
  bool set_angular_velocity(ColliderId id, const glm::vec3& degrees_per_second);
  glm::vec3 angular_velocity(ColliderId id) const;  // zero when gone
  // Turns every spinning collider about its position by its rate x dt (scaled seconds) and
  // writes the new rotations, ordered by id, to `updates` (cleared first). dt <= 0 turns
  // nothing and reports nothing.
  void integrate_spin(float dt, std::vector<SpinUpdate>& updates);

 private:
  std::unique_ptr<PhysicsWorldState> state_;
};

}  // namespace engine
