#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
// Owned by the world; reach other objects through Handle<SceneObject>.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/component_kinds.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/transform.hpp"

namespace engine {

// The tag every object starts with.
inline constexpr std::string_view kUntagged = "Untagged";

// Aligned to a cache line, so that the transform's hot part shares the line of the
// base's world pointer.
class alignas(64) SceneObject : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t);
  int layer() const { return layer_; }
  void set_layer(int layer) {
    layer_ = layer;
    transform_.touch();  // queries that cached layers look again
  }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool on);

  // Survives scene loads (with its children, behaviours, routines and calls).
  bool persistent() const { return persistent_; }

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  // First component of kind T, or nullptr.
  template <class T>
  T* get_component() const {
    const std::uint64_t kind = component_kind_bit<T>();
    if ((kinds_lacked_ & kind) != 0) return nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) return t;
    // None now, and none until a component is added: a destroyed one stays destroyed.
    kinds_lacked_ |= kind;
    return nullptr;
  }
  // On this object or any descendant, depth first, this object first.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = true) const;
  template <class T>
  T* get_component_in_parent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);

  // What each frame reads or writes of many objects shares the first cache line
  // with the base's world pointer: the layer and active flags, and the start of
  // the transform (up to its rotation). A joint turned every frame then costs
  // one line, not three.
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool persistent_ = false;
  bool destroy_queued_ = false;
  Transform transform_;
  std::uint64_t creation_seq_ = 0;
  std::string name_;
  std::string tag_{kUntagged};
  std::vector<std::unique_ptr<Component>> components_;
  // Kinds (component_kind_bit) found missing since the last component was added.
  mutable std::uint64_t kinds_lacked_ = 0;
};

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* t = get_component<T>()) return t;
  for (std::size_t i = 0; i < transform_.child_count(); ++i)
    if (T* t = transform_.child(static_cast<std::ptrdiff_t>(i))
                   .scene_object()
                   .template get_component_in_children<T>(include_inactive))
      return t;
  return nullptr;
}

template <class T>
void SceneObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) out.push_back(t);
  for (std::size_t i = 0; i < transform_.child_count(); ++i)
    transform_.child(static_cast<std::ptrdiff_t>(i))
        .scene_object()
        .template get_components_in_children<T>(out, include_inactive);
}

template <class T>
T* SceneObject::get_component_in_parent() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent())
    if (T* c = t->scene_object().template get_component<T>()) return c;
  return nullptr;
}

}  // namespace engine
