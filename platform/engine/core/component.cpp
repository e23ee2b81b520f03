/*
 * Tells whether a component is live and hands changes of its enabled flag to the world.
 */
#include "platform/engine/core/component.hpp"

#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

Handle<SceneObject> Component::scene_object_handle() const {
  return Handle<SceneObject>(owner_);
}
Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::is_active_and_enabled() const {
  return enabled_ && owner_ != nullptr && owner_->active_in_hierarchy() && !destroyed_;
}

void Component::set_enabled(bool on) {
  // Setting the same value again must not repeat the activation.
  if (enabled_ == on) return;
  enabled_ = on;
  // Before registration only the flag is stored; the world is not told.
  if (owner_ == nullptr || !registered()) return;
  if (on)
    world().activate_component(*this);
  else
    world().deactivate_component(*this, false);
}

}  // namespace engine
