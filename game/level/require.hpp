#pragma once
// Checked component access: a component the scene should have put on an
// object but did not ends the running operation, like a gone reference.

#include <string>

#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

template <class T>
T& require(const engine::SceneObject& object) {
  T* component = object.get_component<T>();
  if (component == nullptr)
    throw engine::MissingReference("\"" + object.name() + "\" lacks a required component");
  return *component;
}

}  // namespace game
