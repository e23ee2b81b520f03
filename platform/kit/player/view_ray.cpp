/*
 * Builds the view ray from the main camera and picks the closest thing a ray meets, leaving out
 * the caller's own body. The physics query fills the caller's buffer, and one pass over it keeps
 * the nearest eligible hit.
 */
#include "platform/kit/player/view_ray.hpp"

#include <limits>

#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace kit {

std::optional<ViewRay> main_camera_ray(engine::World& world) {
  const engine::Camera* camera = world.system<engine::RenderState>().main_camera();
  if (camera == nullptr) return std::nullopt;
  const engine::Transform& t = camera->transform();
  return ViewRay{t.position(), t.forward()};
}

std::optional<engine::RaycastHit> first_hit(engine::World& world, const ViewRay& ray,
                                            float max_distance, std::uint32_t mask,
                                            const engine::Transform* own_body,
                                            std::vector<engine::RaycastHit>& scratch) {
  // The physics layer returns every hit in its own order, not by distance.
  world.system<engine::PhysicsSystem>().raycast_all(ray.origin, ray.direction, max_distance, mask,
                                                    scratch);
  const engine::RaycastHit* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit : scratch) {
    const engine::Transform* t = hit.transform();
    if (t == nullptr) continue;
    if (own_body != nullptr && t->is_child_of(*own_body)) continue;
    // Strictly nearer, so on equal distances the hit reported first wins: 7, 3, 3 gives the first
    // 3.
    if (hit.distance < best_distance) {
      best_distance = hit.distance;
      best = &hit;
    }
  }
  if (best == nullptr) return std::nullopt;
  // Returned by value, because best points into scratch, which the caller's next query overwrites.
  return *best;
}

}  // namespace kit
