#include "platform/engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log/log.hpp"
#include "platform/engine/physics/bullet_convert.hpp"
#include "platform/engine/physics/bullet_shapes.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {
namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable rotation: finite and not (near) zero, so that it can be normalised.
bool usable(const glm::quat& q) {
  const bool all_finite =
      std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
  return all_finite && glm::dot(q, q) > 1e-12f;
}

// Room a moving collider's leaf in the broadphase tree leaves round its box, metres. The tree
// takes a leaf out and puts it back in (a walk down from the root and a refit of every node
// above) whenever the box leaves it; a running animal moves some 10 cm a frame, so with this
// room its leaf moves every few frames rather than every frame. Queries then look at a few
// more candidates, whose exact tests decide as before.
constexpr btScalar kTreeSlack = 0.25f;

void erase_id(std::vector<ColliderId>& ids, ColliderId id) {
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

}  // namespace

// --- State ---------------------------------------------------------------------------------

PhysicsWorldState::PhysicsWorldState() {
  // Pairs are never gathered (see pair_cache), so the broadphase need not look for them
  // when colliders are added or moved.
  broadphase.m_deferedcollide = true;
  world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &config);
  material_names.emplace_back();
  material_index.emplace(std::string(), 0u);
}

PhysicsWorldState::~PhysicsWorldState() {
  for (auto& slot : slots) {
    if (slot.live && slot.enabled) world->removeCollisionObject(slot.object.get());
  }
  world.reset();
}

ColliderSlot* PhysicsWorldState::find(ColliderId id) {
  if (id.index >= slots.size()) return nullptr;
  ColliderSlot& slot = slots[id.index];
  return slot.live && slot.generation == id.generation ? &slot : nullptr;
}

const ColliderSlot* PhysicsWorldState::find(ColliderId id) const {
  return const_cast<PhysicsWorldState*>(this)->find(id);
}

std::uint32_t PhysicsWorldState::intern_material(const std::string& name) {
  auto it = material_index.find(name);
  if (it != material_index.end()) return it->second;
  const auto index = static_cast<std::uint32_t>(material_names.size());
  material_names.push_back(name);
  material_index.emplace(name, index);
  return index;
}

void PhysicsWorldState::apply_transform(ColliderSlot& slot) {
  changes.note(slot.layer);
  slot.shape_origin = slot.position + slot.rotation * slot.shape_offset;
  btCollisionObject& object = *slot.object;
  object.setWorldTransform(btTransform(to_bt(slot.rotation), to_bt(slot.shape_origin)));
  if (!slot.own_box) {
    // Only a collider in the broadphase (an enabled one) has a box there to move.
    if (object.getBroadphaseHandle() != nullptr) world->updateSingleAabb(&object);
    return;
  }
  // The box Bullet's own update would make (the shapes' getAabb, then the contact threshold),
  // from the half extents kept at build.
  const btTransform& pose = object.getWorldTransform();
  btVector3 extent = slot.half_extents;
  if (!slot.round) {
    const btMatrix3x3 abs_b = pose.getBasis().absolute();
    extent = slot.half_extents.dot3(abs_b[0], abs_b[1], abs_b[2]);
  }
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  slot.box_lo = pose.getOrigin() - extent - threshold;
  slot.box_hi = pose.getOrigin() + extent + threshold;
  btBroadphaseProxy* handle = object.getBroadphaseHandle();
  if (handle == nullptr) return;
  auto* proxy = static_cast<btDbvtProxy*>(handle);
  if (!slot.room_known) {
    slot.room_lo = proxy->leaf->volume.Mins();
    slot.room_hi = proxy->leaf->volume.Maxs();
    slot.room_known = true;
  }
  // Still inside its leaf: the tree stands as it is.
  const btVector3& lo = slot.box_lo;
  const btVector3& hi = slot.box_hi;
  if (slot.room_lo.x() <= lo.x() && slot.room_lo.y() <= lo.y() && slot.room_lo.z() <= lo.z() &&
      hi.x() <= slot.room_hi.x() && hi.y() <= slot.room_hi.y() && hi.z() <= slot.room_hi.z())
    return;
  // A box too large for a moving collider gets Bullet's own handling (and its warning).
  if (!((hi - lo).length2() < btScalar(1e12))) {
    world->updateSingleAabb(&object);
    slot.room_known = false;
    return;
  }
  const btVector3 slack(kTreeSlack, kTreeSlack, kTreeSlack);
  broadphase.setAabb(handle, lo - slack, hi + slack, &dispatcher);
  proxy->m_aabbMin = lo;
  proxy->m_aabbMax = hi;
  slot.room_lo = proxy->leaf->volume.Mins();
  slot.room_hi = proxy->leaf->volume.Maxs();
}

bool PhysicsWorldState::ignores(const ColliderSlot& a, ColliderId b) const {
  return std::find(a.ignored.begin(), a.ignored.end(), b) != a.ignored.end();
}

void PhysicsWorldState::enter_tree(ColliderSlot& slot) {
  // Nothing here reads Bullet's own filter mask: our queries and contact tests filter for
  // themselves (query_sees, ContactCollector), and there is no pair cache to feed.
  world->addCollisionObject(slot.object.get(), leaf_group(slot.layer), -1);
}

bool PhysicsWorldState::query_sees(const ColliderSlot& slot, std::uint32_t mask) const {
  if ((mask & layer_bit(slot.layer)) == 0) return false;
  return !slot.is_trigger || queries_hit_triggers;
}

// --- Colliders -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<PhysicsWorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::add_collider(const ColliderDesc& desc, const glm::vec3& position,
                                      const glm::quat& rotation) {
  std::string problem;
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    problem = "layer " + std::to_string(desc.layer) + " is outside 0..31";
  } else if (!finite(desc.center)) {
    problem = "centre offset is not finite";
  } else if (!finite(position) || !usable(rotation)) {
    problem = "pose is not finite";
  } else {
    problem = check_shape(desc.shape);
  }
  if (!problem.empty()) {
    log_line("physics: collider refused: " + problem);
    return ColliderId{};
  }

  PhysicsWorldState& s = *state_;
  std::uint32_t index;
  if (!s.free_slots.empty()) {
    index = s.free_slots.back();
    s.free_slots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  ColliderSlot& slot = s.slots[index];
  build_shape(desc, slot);
  slot.live = true;
  slot.position = position;
  slot.rotation = glm::normalize(rotation);
  slot.layer = desc.layer;
  slot.is_trigger = desc.is_trigger;
  slot.is_static = desc.is_static;
  slot.enabled = true;
  slot.material = s.intern_material(desc.material);
  slot.user_data = desc.user_data;
  slot.spin_deg = glm::vec3(0.0f);

  slot.object = std::make_unique<btCollisionObject>();
  slot.object->setCollisionShape(slot.shape.get());
  slot.object->setUserIndex(static_cast<int>(index));
  int flags =
      slot.is_static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (slot.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  slot.object->setCollisionFlags(flags);
  slot.own_box =
      !slot.is_static && slot.kind != ShapeKind::mesh && slot.kind != ShapeKind::heightfield;
  slot.round = slot.kind == ShapeKind::sphere;
  slot.room_known = false;
  if (slot.own_box) {
    // About the shape's own frame the box is the half extents (margin included) both ways.
    btVector3 lo;
    slot.shape->getAabb(btTransform::getIdentity(), lo, slot.half_extents);
  }
  s.apply_transform(slot);
  s.enter_tree(slot);

  ++s.live_count;
  ++s.inserts_since_optimize;
  return slot.id(index);
}

bool PhysicsWorld::remove_collider(ColliderId id) {
  PhysicsWorldState& s = *state_;
  ColliderSlot* slot = s.find(id);
  if (slot == nullptr) return false;
  s.changes.note(slot->layer);
  if (slot->enabled) s.world->removeCollisionObject(slot->object.get());
  for (const HeldCollider& held : slot->held) {
    s.pending_leaves.push_back(
        {TriggerEventKind::leave, id, held.id, slot->user_data, held.user_data});
  }
  slot->held.clear();
  for (ColliderId other : slot->ignored) {
    if (ColliderSlot* o = s.find(other)) erase_id(o->ignored, id);
  }
  slot->ignored.clear();
  s.spinning.erase(std::remove(s.spinning.begin(), s.spinning.end(), id.index), s.spinning.end());

  slot->object.reset();
  slot->shape.reset();
  slot->mesh_interface.reset();
  slot->mesh.reset();
  slot->field.reset();
  slot->live = false;
  ++slot->generation;
  s.free_slots.push_back(id.index);
  --s.live_count;
  return true;
}

bool PhysicsWorld::is_alive(ColliderId id) const {
  return state_->find(id) != nullptr;
}

std::size_t PhysicsWorld::collider_count() const {
  return state_->live_count;
}

bool PhysicsWorld::set_pose(ColliderId id, const glm::vec3& position, const glm::quat& rotation) {
  ColliderSlot* slot = state_->find(id);
  if (slot == nullptr || !finite(position) || !usable(rotation)) return false;
  slot->position = position;
  slot->rotation = glm::normalize(rotation);
  state_->apply_transform(*slot);
  return true;
}

void PhysicsWorld::prefetch_pose(ColliderId id) const {
  if (id.index >= state_->slots.size()) return;
  // The lines from the slot's flags through its box and leaf room (see ColliderSlot).
  const char* s = reinterpret_cast<const char*>(&state_->slots[id.index]);
  for (std::size_t line = 0; line < 4; ++line) __builtin_prefetch(s + line * 64, 1);
  __asm__ volatile("");  // keeps the fetches: see engine::prefetch_lines
}

void PhysicsWorld::prefetch_pose_object(ColliderId id) const {
  if (id.index >= state_->slots.size()) return;
  const ColliderSlot& slot = state_->slots[id.index];
  if (!slot.live || slot.object == nullptr) return;
  // The world transform at the front, the update revision and broadphase handle further in.
  const char* o = reinterpret_cast<const char*>(slot.object.get());
  for (std::size_t line = 0; line * 64 < sizeof(btCollisionObject); ++line)
    __builtin_prefetch(o + line * 64, 1);
  __asm__ volatile("");  // keeps the fetches: see engine::prefetch_lines
}

std::optional<glm::vec3> PhysicsWorld::position(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  if (slot == nullptr) return std::nullopt;
  return slot->position;
}

std::optional<glm::quat> PhysicsWorld::rotation(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  if (slot == nullptr) return std::nullopt;
  return slot->rotation;
}

bool PhysicsWorld::set_enabled(ColliderId id, bool enabled) {
  ColliderSlot* slot = state_->find(id);
  if (slot == nullptr) return false;
  if (slot->enabled == enabled) return true;
  slot->enabled = enabled;
  state_->changes.note(slot->layer);
  if (enabled) {
    // set_pose kept the object's transform current while it was out, so adding it is enough.
    state_->enter_tree(*slot);
    slot->room_known = false;  // a new leaf, as large as the box
    ++state_->inserts_since_optimize;
  } else {
    state_->world->removeCollisionObject(slot->object.get());
  }
  return true;
}

bool PhysicsWorld::is_enabled(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  return slot != nullptr && slot->enabled;
}

bool PhysicsWorld::set_layer(ColliderId id, int layer) {
  ColliderSlot* slot = state_->find(id);
  if (slot == nullptr || layer < 0 || layer >= kLayerCount) return false;
  state_->changes.note(slot->layer);
  state_->changes.note(layer);
  slot->layer = layer;
  if (btBroadphaseProxy* leaf = slot->object->getBroadphaseHandle())
    leaf->m_collisionFilterGroup = PhysicsWorldState::leaf_group(layer);
  return true;
}

int PhysicsWorld::layer(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  return slot == nullptr ? -1 : slot->layer;
}

bool PhysicsWorld::is_trigger(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  return slot != nullptr && slot->is_trigger;
}

std::uint64_t PhysicsWorld::user_data(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  return slot == nullptr ? 0 : slot->user_data;
}

std::string_view PhysicsWorld::material(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  if (slot == nullptr) return {};
  return state_->material_names[slot->material];
}

// --- Pairs ---------------------------------------------------------------------------------

bool PhysicsWorld::ignore_collision(ColliderId a, ColliderId b, bool ignore) {
  ColliderSlot* sa = state_->find(a);
  ColliderSlot* sb = state_->find(b);
  if (sa == nullptr || sb == nullptr || a == b) return false;
  if (ignore) {
    if (!state_->ignores(*sa, b)) {
      sa->ignored.push_back(b);
      sb->ignored.push_back(a);
    }
  } else {
    erase_id(sa->ignored, b);
    erase_id(sb->ignored, a);
  }
  return true;
}

bool PhysicsWorld::is_collision_ignored(ColliderId a, ColliderId b) const {
  const ColliderSlot* sa = state_->find(a);
  return sa != nullptr && state_->find(b) != nullptr && state_->ignores(*sa, b);
}

void PhysicsWorld::set_queries_hit_triggers(bool on) {
  state_->queries_hit_triggers = on;
}

bool PhysicsWorld::queries_hit_triggers() const {
  return state_->queries_hit_triggers;
}

}  // namespace engine
