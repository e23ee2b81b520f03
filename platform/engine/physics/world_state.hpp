#pragma once
// Inside of PhysicsWorld, shared by its source files; nothing outside the module includes it.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/heightfield_cast.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/sweep_memo.hpp"

namespace engine {

// A collider that a trigger held at the last step. The owner's id is kept for the leave
// report of a collider that has been removed since.
struct HeldCollider {
  ColliderId id;
  std::uint64_t user_data = 0;
};

enum class ShapeKind : std::uint8_t { box, sphere, capsule, cylinder, mesh, heightfield };

struct ColliderSlot {
  std::uint32_t generation = 1;
  bool live = false;

  // Declared in build order so that they are destroyed in reverse: the object before its
  // shape, the shape before the mesh data it points into.
  std::shared_ptr<const Heightfield> field;
  std::shared_ptr<const TriangleMesh> mesh;
  std::unique_ptr<btStridingMeshInterface> mesh_interface;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;

  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Shape placement relative to the pose: the description's centre plus, for heightfields,
  // the move from the grid's corner to the centre that the shape is built around.
  glm::vec3 shape_offset{0.0f};
  // Where that places the shape's frame in the world (its axes are the pose's).
  glm::vec3 shape_origin{0.0f};

  // Moving primitives keep their broadphase box here, so that a move looks at neither the
  // shape nor the tree unless the box leaves its leaf (see apply_transform).
  bool own_box = false;
  // The leaf's box below is current (it is read again after the collider enters the tree).
  bool room_known = false;
  bool round = false;          // a sphere: its box does not turn with it
  btVector3 half_extents;      // the shape's, margin included, in its frame
  btVector3 box_lo, box_hi;    // its box in the world, grown by the contact threshold
  btVector3 room_lo, room_hi;  // the box its leaf in the tree holds

  // The shape's measures for the exact queries, in its frame. Box: half extents. Sphere: x is
  // the radius. Capsule: x radius, y half the distance between the cap centres. Cylinder:
  // x radius, y half height. Heightfield: the grid corner's offset from the frame, negated.
  ShapeKind kind = ShapeKind::box;
  glm::vec3 dims{0.0f};
  HeightRange range;  // heightfields only

  int layer = 0;
  bool is_trigger = false;
  bool is_static = false;
  bool enabled = true;
  std::uint32_t material = 0;
  std::uint64_t user_data = 0;
  glm::vec3 spin_deg{0.0f};
  std::vector<ColliderId> ignored;
  std::vector<HeldCollider> held;  // triggers only, ordered by id

  ColliderId id(std::uint32_t index) const { return ColliderId{index, generation}; }
};

struct PhysicsWorldState {
  PhysicsWorldState();
  ~PhysicsWorldState();

  // Bullet's objects, built in this order and torn down in reverse.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  // No pair cache: nothing here needs persistent broadphase pairs (triggers run their own
  // contact tests every step), and without one an existing pair can never outlive an ignore.
  btNullPairCache pair_cache;
  btDbvtBroadphase broadphase{&pair_cache};
  std::unique_ptr<btCollisionWorld> world;

  std::vector<ColliderSlot> slots;
  std::vector<std::uint32_t> free_slots;
  std::size_t live_count = 0;
  bool queries_hit_triggers = false;

  // Material names, interned for the world's lifetime so that hits can carry views of them.
  // Entry 0 is the empty name.
  std::deque<std::string> material_names;
  std::map<std::string, std::uint32_t, std::less<>> material_index;

  // Leaves owed by triggers removed since the last step.
  std::vector<TriggerEvent> pending_leaves;
  std::vector<HeldCollider> scratch_held;
  std::vector<ColliderId> scratch_ids;
  std::vector<std::uint32_t> spinning;  // slot indices with a non-zero spin, ascending
  // Nodes still to visit in a ray walk that may stop early; kept for its capacity.
  std::vector<const btDbvtNode*> ray_stack;
  // Inserts since the broadphase tree was last rebuilt; see step_triggers.
  std::size_t inserts_since_optimize = 0;
  // What queries could see change, layer by layer, and the sweeps answered lately.
  LayerChanges changes;
  SweepMemo sweep_memo;

  ColliderSlot* find(ColliderId id);
  const ColliderSlot* find(ColliderId id) const;
  const ColliderSlot& slot_of(const btCollisionObject* object) const {
    return slots[static_cast<std::size_t>(object->getUserIndex())];
  }
  std::uint32_t intern_material(const std::string& name);
  void apply_transform(ColliderSlot& slot);
  bool ignores(const ColliderSlot& a, ColliderId b) const;
  // Whether a query on `mask` may see this collider.
  bool query_sees(const ColliderSlot& slot, std::uint32_t mask) const;

  // A collider's leaf in the broadphase tree carries its layer's bit as its filter group, so
  // that a query walking the tree passes over the layers it does not look at from the leaf
  // alone: the collision object and the slot behind it, each a miss of its own in a packed
  // crowd, are not read for them. query_sees still decides for the rest (triggers).
  static int leaf_group(int layer) { return static_cast<int>(layer_bit(layer)); }
  static bool leaf_may_be_seen(const btBroadphaseProxy& leaf, std::uint32_t mask) {
    return (static_cast<std::uint32_t>(leaf.m_collisionFilterGroup) & mask) != 0;
  }
  // Puts the slot's object into the world (and so its leaf into the tree) under its layer.
  void enter_tree(ColliderSlot& slot);
};

// Gathers the colliders that a probe object touches or overlaps, one entry each, in
// broadphase order. Accept(const ColliderSlot&, ColliderId) filters candidates before the
// narrow phase runs.
template <class Accept>
class ContactCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  ContactCollector(const PhysicsWorldState& state, const btCollisionObject& probe,
                   const Accept& accept, std::vector<ColliderId>& out)
      : state_(state), probe_(probe), accept_(accept), out_(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &probe_) return false;
    const auto index = static_cast<std::uint32_t>(object->getUserIndex());
    const ColliderSlot& slot = state_.slots[index];
    return accept_(slot, slot.id(index));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Only touching or deeper counts, whatever closest-point threshold Bullet runs with.
    if (point.getDistance() > 0.0f) return 0.0f;
    const btCollisionObject* other =
        a->getCollisionObject() == &probe_ ? b->getCollisionObject() : a->getCollisionObject();
    // All points of one candidate arrive together, so one look back removes repeats.
    if (other == last_) return 0.0f;
    last_ = other;
    const auto index = static_cast<std::uint32_t>(other->getUserIndex());
    out_.push_back(state_.slots[index].id(index));
    return 0.0f;
  }

 private:
  const PhysicsWorldState& state_;
  const btCollisionObject& probe_;
  const Accept& accept_;
  std::vector<ColliderId>& out_;
  const btCollisionObject* last_ = nullptr;
};

template <class Accept>
void collect_contacts(const PhysicsWorldState& state, btCollisionObject& probe,
                      const Accept& accept, std::vector<ColliderId>& out) {
  ContactCollector<Accept> collector(state, probe, accept, out);
  state.world->contactTest(&probe, collector);
}

}  // namespace engine
