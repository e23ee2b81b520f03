#pragma once
// A query's hit in scene terms. The collider and object are handles rather than pointers
// because behaviours keep hits across frames (a sight test's last hit), and a handle kept
// past its target's destruction reads as gone instead of dangling.

#include <glm/vec3.hpp>

#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};   // world contact point
  glm::vec3 normal{0.0f};  // unit, facing the side the query came from
  float distance = 0.0f;   // metres along the query; for casts, how far the shape moved
  Handle<Collider> collider;
  Handle<SceneObject> object;  // the collider's object

  // The hit object's transform, or nullptr once it is gone.
  Transform* transform() const {
    SceneObject* g = object.get();
    return g != nullptr ? &g->transform() : nullptr;
  }
};

}  // namespace engine
