/*
 * Pairs each edit of an object's tag, active flag or component list with the call that tells its
 * world.
 */
#include "platform/engine/core/scene_object.hpp"

#include "platform/engine/core/world.hpp"

namespace engine {

SceneObject::SceneObject(std::string name) : transform_(*this), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::set_tag(std::string t) {
  if (t == tag_) return;
  // The call passes only the object, so tag_ must still hold the old value here.
  if (registered()) world().unindex_tag(*this);
  tag_ = std::move(t);
  if (registered()) world().index_tag(*this);
}

void SceneObject::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  World& w = world();
  if (w.observers_.active) w.observers_.active(*this, on);
  w.refresh_active(*this);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // The new component may be of a kind cached as missing.
  kinds_lacked_ = 0;
  world().component_added(c);
}

}  // namespace engine
