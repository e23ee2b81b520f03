#pragma once
// Rays along the player's view, shared by a weapon's shot and the use
// reticle's aim test, so that what the reticle shows is what a shot or the use
// action reaches.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/components/raycast_hit.hpp"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace kit {

struct ViewRay {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit
};

// From the main camera's position along its forward; nullopt without an
// active main camera.
std::optional<ViewRay> main_camera_ray(engine::World& world);

// The nearest hit within max_distance (metres) on the layer mask, passing
// over colliders on `own_body` and below it: a ray from the eye starts inside
// the player's own capsule and must not stop on it. `scratch` is reused
// storage for the query.
std::optional<engine::RaycastHit> first_hit(engine::World& world, const ViewRay& ray,
                                            float max_distance, std::uint32_t mask,
                                            const engine::Transform* own_body,
                                            std::vector<engine::RaycastHit>& scratch);

}  // namespace kit
