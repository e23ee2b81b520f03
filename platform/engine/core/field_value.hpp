#pragma once
// What a public field reads as, for scripts, the transcript and the inspector.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/core/handle.hpp"

namespace engine {

class SceneObject;
using ObjectRef = Handle<SceneObject>;

// References to components read as the object that holds them.
using FieldValue =
    std::variant<std::monostate, bool, std::int32_t, float, double, std::string, glm::vec3,
                 ObjectRef, std::vector<ObjectRef>, std::vector<std::int32_t>, std::vector<float>,
                 std::vector<std::string>>;

}  // namespace engine
