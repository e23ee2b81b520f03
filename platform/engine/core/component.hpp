#pragma once
// Base of everything attached to a scene object. Engine components (colliders,
// widgets, agents) and game behaviours share the lifecycle calls; only
// behaviours get per-frame updates (see behaviour.hpp).

#include <memory>

#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/object.hpp"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& scene_object() const { return *owner_; }
  Handle<SceneObject> scene_object_handle() const;
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool is_active_and_enabled() const;

  // A copy for a duplicated object; references are remapped afterwards.
  virtual std::unique_ptr<Component> clone() const = 0;
  // Name for logs and scripts.
  virtual const char* kind_name() const = 0;

 protected:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  // Lifecycle, called by the world. awake: once, the first time the object is
  // active. on_enable / on_disable: each time it becomes active-and-enabled or
  // stops being so. on_destroy: once, when it is removed (only if it woke).
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // on_enable ran and on_disable has not since
  bool destroyed_ = false;
};

// Copy helper for components without references to remap.
template <class T>
class ComponentCopy {
 public:
  static std::unique_ptr<Component> copy(const T& self) { return std::make_unique<T>(self); }
};

}  // namespace engine
