#pragma once
// The scene's physics: owns the PhysicsWorld, keeps it in step with the colliders and rigid
// bodies of the world's objects, answers queries in scene terms and reports triggers.
//
// Phase 3 of each frame (physics_phase): rigid bodies turn by the scaled step, moved
// colliders take their objects' poses, and trigger enters and leaves go out through
// World::send_trigger, first to the behaviours on the trigger's object (with the other
// collider), then to those on the other object (with the trigger) unless that one is a
// trigger too, in which case it hears of the pair through its own report. Leaves come before
// enters. Colliders of one object never report each other.
//
// A collider that goes inactive or disabled while inside a trigger leaves it at the next
// physics phase. One that is destroyed reports its leaves as it is destroyed, at the end of
// the frame, while both objects still exist: after that there is no collider to hand over.
// The destroyed collider's own object is not told.
//
// Queries bring moved colliders up to date first, so a query sees objects where behaviours
// put them earlier in the same frame. Layer masks have bit i for layer i.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/components/raycast_hit.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world_system.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;
class World;

class PhysicsSystem final : public WorldSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void physics_phase() override;

  // --- Queries ----------------------------------------------------------------------------
  // A zero direction, a distance that is not positive or a non-finite argument finds
  // nothing. Disabled and inactive colliders are never found; triggers only while
  // queries_hit_triggers is set.

  void set_queries_hit_triggers(bool on) { world_.set_queries_hit_triggers(on); }
  bool queries_hit_triggers() const { return world_.queries_hit_triggers(); }

  // Every collider on the ray, one hit each, in the physics layer's order (not by
  // distance). `hits` is cleared first and its capacity reused; returns the count.
  std::size_t raycast_all(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                          std::uint32_t mask, std::vector<RaycastHit>& hits);
  // The hits of raycast_all in the same order, up to and including the first for which
  // `stop` says true; the rest of the ray is not searched. For a caller that decides on the
  // first hit of some kind, as a sight test does on the first thing in its way.
  std::size_t raycast_until(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                            std::uint32_t mask, std::vector<RaycastHit>& hits,
                            StopTest<RaycastHit> stop);
  // raycast_all and raycast_until calls so far (for benchmarks that cast as many rays on
  // their own).
  std::uint64_t raycast_all_count() const { return raycast_all_count_; }
  std::optional<RaycastHit> raycast_closest(const glm::vec3& origin, const glm::vec3& direction,
                                            float max_distance, std::uint32_t mask);
  // The ray against one collider alone (see PhysicsWorld::raycast_one): nothing when the
  // collider is not in the world, is disabled or is off the mask.
  std::optional<RaycastHit> raycast_collider(const Collider& collider, const glm::vec3& origin,
                                             const glm::vec3& direction, float max_distance,
                                             std::uint32_t mask);
  // The nearest hit on the segment; a line test is has_value().
  std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to,
                                     std::uint32_t mask);
  // Sweeps: the nearest contact of a moving shape; distance is how far it moved. What the
  // shape overlaps where it starts is not reported.
  std::optional<RaycastHit> sphere_cast(const glm::vec3& origin, float radius,
                                        const glm::vec3& direction, float max_distance,
                                        std::uint32_t mask);
  // An upright capsule (axis Y, height end to end) centred at `center`.
  std::optional<RaycastHit> capsule_cast(const glm::vec3& center, float radius, float height,
                                         const glm::vec3& direction, float max_distance,
                                         std::uint32_t mask);
  // Colliders touching or overlapping the shape, ordered by their physics-world ids. `out`
  // is cleared first; the pointers are good for the current call only.
  std::size_t overlap_sphere(const glm::vec3& center, float radius, std::uint32_t mask,
                             std::vector<Collider*>& out);
  std::size_t overlap_capsule(const glm::vec3& center, float radius, float height,
                              std::uint32_t mask, std::vector<Collider*>& out);
  bool check_sphere(const glm::vec3& center, float radius, std::uint32_t mask);

  // --- Pairs ------------------------------------------------------------------------------

  // Switches the reports between two colliders off (or back on). It holds while both
  // components exist, across their disables and enables; a pair that is inside a trigger
  // when switched off drops out without a leave. Queries are not affected.
  void ignore_collision(Collider& a, Collider& b, bool ignore = true);
  bool is_collision_ignored(const Collider& a, const Collider& b) const;

  // --- Bookkeeping ------------------------------------------------------------------------

  // Brings moving colliders' poses and layers up to date. Queries and the physics phase
  // call it. Only the colliders on objects whose transform (or a parent's) changed since
  // the last sync are looked at, and of those only the ones that moved are passed on to
  // the physics world. Static colliders follow a change of their object's layer at the next
  // physics phase.
  void sync_poses();
  // Moving colliders the last sync that had anything to do looked at (for tests and
  // benchmarks: a sync after one object moved looks at that object's subtree only).
  std::size_t last_sync_visits() const { return last_sync_visits_; }
  // The collider behind an id of the physics world, or nullptr.
  Collider* collider_of(ColliderId id) const;
  std::size_t collider_count() const { return moving_.size() + fixed_.size(); }
  std::size_t body_count() const { return bodies_.size(); }
  // Trigger pairs that have entered and not yet left.
  std::size_t touching_pair_count() const { return inside_.size(); }

  // The world underneath, for tools and benchmarks. Changing colliders through it behind
  // the components' backs is not supported.
  PhysicsWorld& physics_world() { return world_; }

 private:
  friend class Collider;
  friend class RigidBody;

  struct Entry {
    Collider* collider = nullptr;
    ColliderId id;
    // The collider's object, which never changes: a sync reads its layer and pose
    // without fetching the collider first.
    SceneObject* object = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;
    // Moving entries only: the next entry (index + 1, 0 for none) of a collider on the same
    // object, which the object's slot in slot_head_ leads to.
    std::uint32_t next_on_object = 0;
  };
  // A trigger and a collider inside it, by component id.
  struct Pair {
    ObjectId trigger;
    ObjectId other;
  };
  struct Ignored {
    ObjectId a;
    ObjectId b;
  };

  void add(Collider& c);
  void remove(Collider& c);
  void destroyed(Collider& c);
  void add_body(RigidBody& b);
  void remove_body(RigidBody& b);

  std::vector<Entry>& list_of(const Collider& c);
  void follow_layer(Entry& e);
  void sync_entry(Entry& e);
  void sync_subtree(SceneObject& g);
  void sync_all();
  void mark_path(Transform& t);
  void link_moving(std::uint32_t at);
  void unlink_moving(std::uint32_t at);
  void integrate_spin(float dt);
  void report_triggers();
  void deliver(Collider& trigger, Collider& other, bool enter);
  Collider* from_user_data(std::uint64_t data) const;
  std::optional<RaycastHit> to_scene(const std::optional<RayHit>& hit) const;
  bool to_scene(const RayHit& hit, RaycastHit& out) const;
  std::size_t to_colliders(std::vector<Collider*>& out);
  void reserve_for_every_collider(std::vector<RayHit>& hits) const;

  World& owner_;
  PhysicsWorld world_;
  // Colliders in the world: those that follow their objects, and static ones.
  std::vector<Entry> moving_;
  // This system's reader of the world's transform watch; -1 when none was free, and then
  // Transform::change_count() at the last sync decides whether all moving colliders are
  // walked.
  int watch_reader_ = -1;
  std::uint64_t synced_changes_ = ~std::uint64_t{0};
  std::vector<SceneObject*> subtree_scratch_;
  // Object slot index -> the first moving entry on that object (index + 1, 0 for none).
  std::vector<std::uint32_t> slot_head_;
  std::size_t last_sync_visits_ = 0;
  std::uint64_t raycast_all_count_ = 0;
  std::vector<Entry> fixed_;
  std::vector<RigidBody*> bodies_;
  std::vector<Pair> inside_;
  std::vector<Ignored> ignored_;
  // Reused storage, so that steady frames allocate nothing.
  std::vector<TriggerEvent> events_;
  std::vector<RayHit> ray_scratch_;
  std::vector<ColliderId> id_scratch_;
  std::vector<Pair> pair_scratch_;
};

}  // namespace engine
