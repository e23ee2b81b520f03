/*
 * Works out world poses by recursing up the parent links, and turns world-space writes into local
 * ones by undoing the parent's pose first. Writes that change a value end in touch, which raises a
 * per-thread count and notes the transform with the world's watch. Moving a parent therefore
 * writes nothing to its children.
 */
#include "platform/engine/core/transform.hpp"

#include <algorithm>

#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/rotation.hpp"

namespace engine {

namespace {
thread_local std::uint64_t t_changes = 0;
}  // namespace

void Transform::touch() {
  // Counted even while the owner is unregistered; only the watch needs a registered one.
  ++t_changes;
  if (owner_->registered()) owner_->world().transform_watch().note(*this);
}

std::uint64_t Transform::change_count() {
  return t_changes;
}

void Transform::set_local_scale(glm::vec3 s) {
  if (math::same_bits(s, local_scale_)) return;
  local_scale_ = s;
  touch();
}
glm::vec3 Transform::local_euler_angles() const {
  return math::to_euler(local_rotation_);
}
void Transform::set_local_euler_angles(glm::vec3 d) {
  const glm::quat q = math::from_euler(d);
  if (math::same_bits(q, local_rotation_)) return;
  local_rotation_ = q;
  touch();
}

Transform* Transform::parent() const {
  SceneObject* p = parent_.get();
  return p != nullptr ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p == nullptr ? local_position_ : p->transform_point(local_position_);
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p == nullptr ? local_rotation_ : p->rotation() * local_rotation_;
}

// Multiplies axis by axis and ignores rotations in between, so under a turned parent with uneven
// scale it is only approximate.
glm::vec3 Transform::lossy_scale() const {
  const Transform* p = parent();
  return p == nullptr ? local_scale_ : p->lossy_scale() * local_scale_;
}

glm::vec3 Transform::transform_point(glm::vec3 local) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and position (1, 0, 0), local (3,
  // 0, 0) becomes (7, 0, 0) in the parent's space.
  glm::vec3 out = local_position_ + local_rotation_ * (local_scale_ * local);
  const Transform* p = parent();
  return p == nullptr ? out : p->transform_point(out);
}

glm::vec3 Transform::inverse_transform_point(glm::vec3 world) const {
  const Transform* p = parent();
  // Undoes transform_point in reverse, so the outermost ancestor comes off first and this
  // transform's own scale last.
  const glm::vec3 in_parent = p == nullptr ? world : p->inverse_transform_point(world);
  const glm::vec3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
  // An axis scaled to zero is divided by 1 instead, which keeps the result finite but cannot
  // recover the lost coordinate.
  auto safe = [](float s) { return s == 0.f ? 1.f : s; };
  return unrotated / glm::vec3(safe(local_scale_.x), safe(local_scale_.y), safe(local_scale_.z));
}

void Transform::set_position(glm::vec3 p) {
  const Transform* par = parent();
  set_local_position(par == nullptr ? p : par->inverse_transform_point(p));
}

void Transform::set_rotation(glm::quat q) {
  const Transform* par = parent();
  // Solves parent rotation * local = q for the local rotation.
  set_local_rotation(par == nullptr ? q : glm::inverse(par->rotation()) * q);
}

void Transform::set_position_and_rotation(glm::vec3 p, glm::quat q) {
  set_position(p);
  set_rotation(q);
}

glm::vec3 Transform::euler_angles() const {
  return math::to_euler(rotation());
}
void Transform::set_euler_angles(glm::vec3 d) {
  set_rotation(math::from_euler(d));
}

void Transform::rotate_around_world(glm::vec3 axis, float degrees) {
  // A zero axis has no direction to normalize, so there is no turn.
  if (glm::length(axis) <= 0.f) return;
  // The turn multiplies from the left, so it acts about the world axis after the current rotation.
  set_rotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

void Transform::look_at(glm::vec3 target, glm::vec3 up) {
  set_rotation(math::look_rotation(target - position(), up));
}

void Transform::set_parent(Transform* new_parent, bool keep_world) {
  if (new_parent == parent()) return;
  // Refuse cycles: a parent may not be one of its own descendants.
  if (new_parent != nullptr && new_parent->is_child_of(*this)) return;
  // Read before relinking, because both walk parent_.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  if (Transform* old = parent()) {
    auto& list = old->children_;
    list.erase(std::remove(list.begin(), list.end(), Handle<SceneObject>(owner_)), list.end());
  }
  parent_ = new_parent != nullptr ? Handle<SceneObject>(&new_parent->scene_object())
                                  : Handle<SceneObject>();
  if (new_parent != nullptr) new_parent->children_.push_back(Handle<SceneObject>(owner_));
  // Needed even with keep_world, since the restored local pose may match the old one to the bit
  // and then count as no change.
  touch();
  // Scale is not restored, so lossy_scale can differ under the new parent.
  if (keep_world) set_position_and_rotation(wp, wr);
  owner_->world().refresh_active(*owner_);
}

Transform& Transform::child(std::ptrdiff_t i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= children_.size())
    throw MissingReference("child " + std::to_string(i) + " of \"" + owner_->name() +
                           "\", which has " + std::to_string(children_.size()));
  return children_[static_cast<std::size_t>(i)].checked().transform();
}

bool Transform::is_child_of(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

// A root gives 0 as well, so 0 does not tell it from a first child.
int Transform::sibling_index() const {
  const Transform* p = parent();
  if (p == nullptr) return 0;
  for (std::size_t i = 0; i < p->children_.size(); ++i)
    if (p->children_[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

}  // namespace engine
