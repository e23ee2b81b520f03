#pragma once
// Result structs of the physics world's queries, trigger reports and spin integration.

#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/physics/collider_id.hpp"

namespace engine {

struct RayHit {
  glm::vec3 point{0.0f};   // world contact point
  glm::vec3 normal{0.0f};  // unit surface normal, facing the side the query came from
  float distance = 0.0f;   // metres along the query direction: for casts, how far the shape moved
  ColliderId collider;
  std::uint64_t user_data = 0;
  // The collider's material; stays valid for the world's lifetime.
  std::string_view material;
};

enum class TriggerEventKind : std::uint8_t { leave, enter };

struct TriggerEvent {
  TriggerEventKind kind = TriggerEventKind::enter;
  ColliderId trigger;
  ColliderId other;
  // Carried so that a report about a collider removed since the last step still leads back to
  // its owner.
  std::uint64_t trigger_user_data = 0;
  std::uint64_t other_user_data = 0;
};

struct SpinUpdate {
  ColliderId collider;
  std::uint64_t user_data = 0;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the new world rotation
};

}  // namespace engine
