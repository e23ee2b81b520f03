// PhysicsSystem: the colliders and bodies it keeps, the physics phase and trigger reports.

#include "platform/engine/components/physics_system.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/rigid_body.hpp"
#include "platform/engine/core/prefetch.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace engine {
namespace {

std::uint64_t pack(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

ObjectId unpack(std::uint64_t data) {
  return ObjectId{static_cast<std::uint32_t>(data >> 32), static_cast<std::uint32_t>(data)};
}

bool is_scenery(const ColliderShape& shape) {
  return std::holds_alternative<MeshShape>(shape) ||
         std::holds_alternative<HeightfieldShape>(shape);
}

// The object's scale applied to a primitive. A capsule keeps its end-to-end height at least
// twice its radius, as the physics layer requires.
ColliderShape scaled(const ColliderShape& shape, glm::vec3 scale) {
  const glm::vec3 s = glm::abs(scale);
  const float widest = std::max(s.x, std::max(s.y, s.z));
  const float across = std::max(s.x, s.z);
  return std::visit(
      [&](const auto& v) -> ColliderShape {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, BoxShape>) {
          return BoxShape{v.half_extents * s};
        } else if constexpr (std::is_same_v<T, SphereShape>) {
          return SphereShape{v.radius * widest};
        } else if constexpr (std::is_same_v<T, CapsuleShape>) {
          const float r = v.radius * across;
          return CapsuleShape{r, std::max(v.height * s.y, 2.0f * r)};
        } else if constexpr (std::is_same_v<T, CylinderShape>) {
          return CylinderShape{v.radius * across, v.height * s.y};
        } else {
          return v;
        }
      },
      shape);
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : owner_(world), watch_reader_(world.transform_watch().add_reader(true)) {}
PhysicsSystem::~PhysicsSystem() {
  owner_.transform_watch().remove_reader(watch_reader_, owner_);
}

void PhysicsSystem::link_moving(std::uint32_t at) {
  Entry& e = moving_[at];
  const std::uint32_t slot = e.collider->scene_object().id().index;
  if (slot >= slot_head_.size()) slot_head_.resize(slot + 1, 0u);
  e.next_on_object = slot_head_[slot];
  slot_head_[slot] = at + 1;
}

void PhysicsSystem::unlink_moving(std::uint32_t at) {
  const std::uint32_t slot = moving_[at].collider->scene_object().id().index;
  std::uint32_t* link = &slot_head_[slot];
  while (*link != 0 && *link != at + 1) link = &moving_[*link - 1].next_on_object;
  if (*link == at + 1) *link = moving_[at].next_on_object;
  moving_[at].next_on_object = 0;
}

// A moving collider's object and every parent of it: a change of any of them
// moves the collider, so the watch tells this system of them (and of nothing else).
void PhysicsSystem::mark_path(Transform& t) {
  TransformWatch::mark_interest(watch_reader_, t);
  for (Transform* p = t.parent(); p != nullptr; p = p->parent()) {
    TransformWatch::mark_interest(watch_reader_, *p);
    TransformWatch::mark_below(watch_reader_, *p);
  }
}

// --- Colliders and bodies ------------------------------------------------------------------

std::vector<PhysicsSystem::Entry>& PhysicsSystem::list_of(const Collider& c) {
  return c.moving_entry_ ? moving_ : fixed_;
}

void PhysicsSystem::add(Collider& c) {
  if (c.in_world()) return;
  const Transform& t = c.transform();
  const bool scenery = is_scenery(c.shape);
  ColliderDesc desc;
  desc.shape = scenery ? c.shape : scaled(c.shape, t.lossy_scale());
  desc.center = scenery ? c.center : c.center * t.lossy_scale();
  desc.layer = c.scene_object().layer();
  desc.is_trigger = c.is_trigger;
  desc.is_static = c.is_static || scenery;
  desc.material = c.material;
  desc.user_data = pack(c.id());
  Entry e{&c, ColliderId{}, &c.scene_object(), t.position(), t.rotation(), desc.layer};
  e.id = world_.add_collider(desc, e.position, e.rotation);
  if (e.id.is_null()) {
    log_line("physics: the collider on \"" + c.scene_object().name() + "\" stays out of the world");
    return;
  }
  c.id_ = e.id;
  c.moving_entry_ = !desc.is_static;
  if (c.moving_entry_) mark_path(c.transform());
  std::vector<Entry>& list = list_of(c);
  c.entry_ = static_cast<std::uint32_t>(list.size());
  c.trigger_in_world_ = desc.is_trigger;
  list.push_back(e);
  if (c.moving_entry_) link_moving(c.entry_);
  for (const Ignored& pair : ignored_) {
    const ObjectId partner = pair.a == c.id() ? pair.b : pair.b == c.id() ? pair.a : ObjectId{};
    if (!partner.valid()) continue;
    if (auto* p = dynamic_cast<Collider*>(owner_.lookup(partner)); p != nullptr && p->in_world())
      world_.ignore_collision(c.id_, p->id_, true);
  }
}

void PhysicsSystem::remove(Collider& c) {
  if (!c.in_world()) return;
  world_.remove_collider(c.id_);
  std::vector<Entry>& list = list_of(c);
  const std::uint32_t at = c.entry_;
  const bool moving = c.moving_entry_;
  if (moving) unlink_moving(at);
  if (at + 1 != list.size()) {
    const auto last = static_cast<std::uint32_t>(list.size() - 1);
    if (moving) unlink_moving(last);
    list[at] = list.back();
    list[at].collider->entry_ = at;
    if (moving) link_moving(at);
  }
  list.pop_back();
  c.id_ = ColliderId{};
}

void PhysicsSystem::destroyed(Collider& c) {
  remove(c);
  const ObjectId me = c.id();
  std::erase_if(ignored_, [me](const Ignored& p) { return p.a == me || p.b == me; });
  // Taken out before anyone is told, so that a handler sees the book without them.
  std::vector<Pair> gone;
  for (const Pair& p : inside_)
    if (p.trigger == me || p.other == me) gone.push_back(p);
  if (gone.empty()) return;
  std::erase_if(inside_, [me](const Pair& p) { return p.trigger == me || p.other == me; });
  for (const Pair& p : gone) {
    if (p.other == me) {
      if (auto* trigger = dynamic_cast<Collider*>(owner_.lookup(p.trigger)))
        owner_.send_trigger(trigger->scene_object(), c, false);
    } else if (auto* other = dynamic_cast<Collider*>(owner_.lookup(p.other))) {
      if (!other->trigger_in_world_) owner_.send_trigger(other->scene_object(), c, false);
    }
  }
}

void PhysicsSystem::add_body(RigidBody& b) {
  if (b.listed_) return;
  b.listed_ = true;
  bodies_.push_back(&b);
}

void PhysicsSystem::remove_body(RigidBody& b) {
  if (!b.listed_) return;
  b.listed_ = false;
  std::erase(bodies_, &b);
}

Collider* PhysicsSystem::from_user_data(std::uint64_t data) const {
  if (data == 0) return nullptr;
  // The id was a collider's; a live object under the same index and generation is that
  // collider still, as generations never repeat for a slot.
  return static_cast<Collider*>(owner_.lookup(unpack(data)));
}

Collider* PhysicsSystem::collider_of(ColliderId id) const {
  return from_user_data(world_.user_data(id));
}

// --- Frame ---------------------------------------------------------------------------------

void PhysicsSystem::physics_phase() {
  integrate_spin(owner_.clock().dt());
  for (Entry& e : fixed_) follow_layer(e);
  sync_poses();
  report_triggers();
}

void PhysicsSystem::integrate_spin(float dt) {
  if (!(dt > 0.0f)) return;
  for (RigidBody* b : bodies_) {
    if (b->is_kinematic) continue;
    const glm::vec3 w = b->angular_velocity;
    const float rate = glm::length(w);
    if (!(rate > 0.0f) || !std::isfinite(rate)) continue;
    Transform& t = b->transform();
    // A world-axis turn, so it goes on the left of the current rotation.
    t.set_rotation(glm::normalize(glm::angleAxis(rate * dt, w / rate) * t.rotation()));
  }
}

void PhysicsSystem::follow_layer(Entry& e) {
  const SceneObject& g = *e.object;
  if (g.layer() == e.layer) return;
  e.layer = g.layer();
  if (!world_.set_layer(e.id, e.layer))
    log_line("physics: layer " + std::to_string(e.layer) + " of \"" + g.name() +
             "\" is outside 0..31; its collider keeps its old layer");
}

void PhysicsSystem::sync_entry(Entry& e) {
  ++last_sync_visits_;
  follow_layer(e);
  const Transform& t = e.object->transform();
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  if (p == e.position && q == e.rotation) return;
  e.position = p;
  e.rotation = q;
  world_.set_pose(e.id, p, q);
}

void PhysicsSystem::sync_all() {
  for (Entry& e : moving_) sync_entry(e);
}

// A changed transform moves its whole subtree; every moving collider in it is synced.
void PhysicsSystem::sync_subtree(SceneObject& root) {
  subtree_scratch_.clear();
  subtree_scratch_.push_back(&root);
  while (!subtree_scratch_.empty()) {
    SceneObject& g = *subtree_scratch_.back();
    subtree_scratch_.pop_back();
    const std::uint32_t slot = g.id().index;
    std::uint32_t k = slot < slot_head_.size() ? slot_head_[slot] : 0u;
    if (k != 0) mark_path(g.transform());  // after a change of parent, the new parents
    for (; k != 0; k = moving_[k - 1].next_on_object) sync_entry(moving_[k - 1]);
    // Only the branches that hold moving colliders.
    const Transform& t = g.transform();
    if (!TransformWatch::marked_below(watch_reader_, t)) continue;
    for (std::size_t i = 0; i < t.child_count(); ++i) {
      Transform& child = t.child(static_cast<std::ptrdiff_t>(i));
      if (TransformWatch::interested(watch_reader_, child))
        subtree_scratch_.push_back(&child.scene_object());
    }
  }
}

void PhysicsSystem::sync_poses() {
  // Queries come many to a frame (every animal's sight), and between two of
  // them only a few objects move or turn: only those are looked at.
  if (watch_reader_ < 0) {
    const std::uint64_t changes = Transform::change_count();
    if (changes == synced_changes_) return;
    synced_changes_ = changes;
    last_sync_visits_ = 0;
    sync_all();
    return;
  }
  const TransformWatch::Taken changed = owner_.transform_watch().take(watch_reader_, owner_);
  if (!changed.overflowed && changed.objects->empty()) return;
  last_sync_visits_ = 0;
  if (changed.overflowed) {
    sync_all();
    return;
  }
  // The watch lists scene objects only. They and their colliders lie all over memory, so
  // each object's chain (its slot here, then its entry, the collider's record and the
  // collision object behind that) is asked for in steps a few objects ahead: each step
  // follows only what an earlier one has brought in by then.
  const std::vector<ObjectId>& ids = *changed.objects;
  const auto entry_of = [this](ObjectId id) -> const Entry* {
    const std::uint32_t k = id.index < slot_head_.size() ? slot_head_[id.index] : 0u;
    return k != 0 ? &moving_[k - 1] : nullptr;
  };
  constexpr std::size_t kHeads = 12, kEntries = 8, kRecords = 5, kObjects = 2;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i + kHeads < ids.size()) {
      owner_.prefetch_lookup(ids[i + kHeads]);
      if (ids[i + kHeads].index < slot_head_.size())
        prefetch_lines(&slot_head_[ids[i + kHeads].index]);
    }
    if (i + kEntries < ids.size())
      if (const Entry* e = entry_of(ids[i + kEntries])) prefetch_lines(e);
    if (i + kRecords < ids.size())
      if (const Entry* e = entry_of(ids[i + kRecords])) {
        prefetch_lines(e->object, 2);
        world_.prefetch_pose(e->id);
      }
    if (i + kObjects < ids.size())
      if (const Entry* e = entry_of(ids[i + kObjects])) world_.prefetch_pose_object(e->id);
    if (auto* g = static_cast<SceneObject*>(owner_.lookup(ids[i]))) sync_subtree(*g);
  }
}

void PhysicsSystem::report_triggers() {
  world_.step_triggers(events_);
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const TriggerEvent& e = events_[i];
    Collider* trigger = from_user_data(e.trigger_user_data);
    Collider* other = from_user_data(e.other_user_data);
    // A destroyed side told its leaves as it went.
    if (trigger == nullptr || other == nullptr) continue;
    if (&trigger->scene_object() == &other->scene_object()) continue;
    const ObjectId t = trigger->id();
    const ObjectId o = other->id();
    const auto it = std::find_if(inside_.begin(), inside_.end(),
                                 [t, o](const Pair& p) { return p.trigger == t && p.other == o; });
    const bool enter = e.kind == TriggerEventKind::enter;
    if (enter) {
      if (it != inside_.end()) continue;
      inside_.push_back({t, o});
    } else {
      if (it == inside_.end()) continue;
      inside_.erase(it);
    }
    deliver(*trigger, *other, enter);
  }
}

void PhysicsSystem::deliver(Collider& trigger, Collider& other, bool enter) {
  owner_.send_trigger(trigger.scene_object(), other, enter);
  if (!other.trigger_in_world_) owner_.send_trigger(other.scene_object(), trigger, enter);
}

// --- Pairs ---------------------------------------------------------------------------------

void PhysicsSystem::ignore_collision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  const ObjectId ia = a.id();
  const ObjectId ib = b.id();
  const auto same = [ia, ib](const Ignored& p) {
    return (p.a == ia && p.b == ib) || (p.a == ib && p.b == ia);
  };
  const auto listed = std::find_if(ignored_.begin(), ignored_.end(), same);
  if (ignore) {
    if (listed == ignored_.end()) ignored_.push_back({ia, ib});
    std::erase_if(inside_, [ia, ib](const Pair& p) {
      return (p.trigger == ia && p.other == ib) || (p.trigger == ib && p.other == ia);
    });
  } else if (listed != ignored_.end()) {
    ignored_.erase(listed);
  }
  if (a.in_world() && b.in_world()) world_.ignore_collision(a.id_, b.id_, ignore);
}

bool PhysicsSystem::is_collision_ignored(const Collider& a, const Collider& b) const {
  const ObjectId ia = a.id();
  const ObjectId ib = b.id();
  return std::any_of(ignored_.begin(), ignored_.end(), [ia, ib](const Ignored& p) {
    return (p.a == ia && p.b == ib) || (p.a == ib && p.b == ia);
  });
}

}  // namespace engine
