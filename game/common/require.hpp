#pragma once
// Checked component access: a component the scene should have put on an
// object but did not ends the running operation, like a gone reference.

#include <string>

#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

// The object's first component of kind T. (A T is made only to name its kind
// in the message, on the failure path.)
template <class T>
T& require(const engine::SceneObject& object) {
  T* component = object.get_component<T>();
  if (component == nullptr)
    throw engine::MissingReference("\"" + object.name() + "\" has no " + T().kind_name());
  return *component;
}

}  // namespace game
