// Mesh queries of the navigation world: nearest points and rays along the ground.

#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/nav/nav_world.hpp"

namespace engine {
namespace {

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavWorld::Resolved NavWorld::nearest(glm::vec3 point, glm::vec3 extent) const {
  Resolved r;
  if (!query_ || !finite(point)) return r;
  dtPolyRef ref = 0;
  float out[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &extent.x, filter_.get(), &ref, out)) ||
      ref == 0) {
    return r;
  }
  // The search takes every polygon whose bounds touch the box, so the nearest point found can
  // still lie outside it.
  const glm::vec3 found(out[0], out[1], out[2]);
  const glm::vec3 off = glm::abs(found - point);
  if (off.x > extent.x || off.y > extent.y || off.z > extent.z) return r;
  r.ref = ref;
  r.point = found;
  return r;
}

std::optional<glm::vec3> NavWorld::sample_position(glm::vec3 point, float max_distance) const {
  if (!(max_distance >= 0.0f) || !std::isfinite(max_distance)) return std::nullopt;
  const Resolved r = nearest(point, glm::vec3(max_distance));
  // The search box reaches past the sphere in its corners.
  if (r.ref == 0 || glm::distance(r.point, point) > max_distance) return std::nullopt;
  return r.point;
}

std::optional<NavRaycastHit> NavWorld::raycast(glm::vec3 from, glm::vec3 to) const {
  const Resolved start = nearest(from, settings_.placement_extent);
  if (start.ref == 0 || !finite(to)) return std::nullopt;
  float t = 0.0f;
  float normal[3] = {0.0f, 0.0f, 0.0f};
  dtPolyRef visited[256];
  int count = 0;
  if (dtStatusFailed(query_->raycast(static_cast<dtPolyRef>(start.ref), &start.point.x, &to.x,
                                     filter_.get(), &t, normal, visited, &count, 256))) {
    return std::nullopt;
  }
  NavRaycastHit hit;
  hit.blocked = t < 1.0f;
  const float along = hit.blocked ? t : 1.0f;
  hit.point = start.point + (to - start.point) * along;
  // The ray runs over the ground: take the height of the polygon it ends on.
  if (count > 0) {
    float h = hit.point.y;
    if (dtStatusSucceed(query_->getPolyHeight(visited[count - 1], &hit.point.x, &h)))
      hit.point.y = h;
  }
  hit.normal = hit.blocked ? glm::vec3(normal[0], normal[1], normal[2]) : glm::vec3(0.0f);
  const glm::vec2 flat(hit.point.x - start.point.x, hit.point.z - start.point.z);
  hit.distance = glm::length(flat);
  return hit;
}

}  // namespace engine
