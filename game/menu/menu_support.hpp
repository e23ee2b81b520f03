#pragma once
// Small checked helpers the menu shares: a required component of a scene object, the
// decimal text of a stored number, the shortest text of a float, and sums of stored values
// that stay inside 32 bits.

#include <cstdint>
#include <string>
#include "game/level/counter_math.hpp"

#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

// The object's first component of kind T; its absence ends the running operation like any
// other missing reference.
template <class T>
T& component_of(const engine::SceneObject& object) {
  T* c = object.get_component<T>();
  if (c == nullptr)
    throw engine::MissingReference("\"" + object.name() + "\" has no " + T().kind_name());
  return *c;
}

// Plain decimal digits with a leading minus for negatives, nothing around them.
std::string decimal(std::int32_t value);

// The shortest text that reads back as the same float ("0.25", "1", "0.33333334"): the
// round-trip form of std::to_chars, which never depends on the locale.
std::string shortest(float value);

}  // namespace game
