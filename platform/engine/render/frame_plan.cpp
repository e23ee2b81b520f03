#include "platform/engine/render/frame_plan.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/core/transform.hpp"
#include "platform/engine/render/render_components.hpp"

namespace engine {
namespace {

glm::mat4 local_matrix(const Transform& t) {
  glm::mat4 m = glm::mat4_cast(t.local_rotation());
  const glm::vec3 s = t.local_scale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(t.local_position(), 1.f);
  return m;
}

// The six planes of the view volume, inward facing (a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six).
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& m) {
  const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  std::array<glm::vec4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

bool sphere_in(const std::array<glm::vec4, 6>& planes, glm::vec3 c, float r) {
  for (const glm::vec4& q : planes)
    if (glm::dot(glm::vec3(q), c) + q.w < -r) return false;
  return true;
}

}  // namespace

glm::mat4 world_matrix(const Transform& t) {
  glm::mat4 m = local_matrix(t);
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) m = local_matrix(*p) * m;
  return m;
}

namespace {

// The world matrix of `t` itself, through the plan's memo: each transform
// met (a part's parent, its parent, and so on up) is worked out once per plan.
glm::mat4 memo_world(const Transform& t, FramePlan& plan) {
  const std::size_t mask = plan.parents.size() - 1;
  // Multiplicative hashing: the product's top bits spread neighbouring addresses.
  std::size_t i = static_cast<std::size_t>(
                      (reinterpret_cast<std::uintptr_t>(&t) * 0x9e3779b97f4a7c15ULL) >> 32) &
                  mask;
  for (std::size_t probe = 0; probe <= mask; ++probe, i = (i + 1) & mask) {
    FramePlan::ParentSlot& slot = plan.parents[i];
    if (slot.stamp == plan.stamp) {
      if (slot.parent == &t) return slot.world;
      continue;
    }
    const Transform* p = t.parent();
    const glm::mat4 m = p != nullptr ? memo_world(*p, plan) * local_matrix(t) : local_matrix(t);
    // The walk up may have filled this slot meanwhile; take the next free one.
    while (plan.parents[i].stamp == plan.stamp) i = (i + 1) & mask;
    plan.parents[i] = {&t, plan.stamp, m};
    return m;
  }
  return world_matrix(t);  // full: only when a scene outgrows its table mid-plan
}

glm::mat4 parent_matrix(const Transform& t, FramePlan& plan) {
  const Transform* p = t.parent();
  return p != nullptr ? memo_world(*p, plan) : glm::mat4(1.f);
}

}  // namespace

void plan_frame(RenderList& list, const ViewSetup& view, FramePlan& out) {
  // Room for every renderer's parent chain at half load, in a power of two:
  // a model's joints and holders are about as many as its drawn parts.
  std::size_t want = 64;
  while (want < 4 * list.renderer_count()) want *= 2;
  if (out.parents.size() < want) {
    out.parents.assign(want, {});
    out.stamp = 0;
  }
  if (++out.stamp == 0) {
    for (auto& slot : out.parents) slot.stamp = 0;
    out.stamp = 1;
  }
  out.batches.clear();
  out.instances.clear();
  out.shadow_batches.clear();
  out.shadow_instances.clear();
  const auto planes = frustum_planes(view.view_proj);
  std::vector<MeshRenderer*> swapped;
  // One walk over the buckets fills both lists; each stays grouped by bucket.
  for (const RenderList::Bucket& b : list.buckets()) {
    const MeshBounds& bounds = list.bounds(b.mesh);
    const auto first = static_cast<std::uint32_t>(out.instances.size());
    const auto shadow_first = static_cast<std::uint32_t>(out.shadow_instances.size());
    for (MeshRenderer* r : b.members) {
      if (r->material.get() != b.material.get() || r->mesh_changed()) {
        swapped.push_back(r);
        continue;
      }
      const engine::Transform& t = r->transform();
      const glm::mat4 m = parent_matrix(t, out) * local_matrix(t);
      const glm::vec3 c = glm::vec3(m * glm::vec4(bounds.center, 1.f));
      const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                    glm::length(glm::vec3(m[2]))});
      const float radius = bounds.radius * scale;
      const glm::vec3 to_eye = c - view.eye;
      const float d2 = glm::dot(to_eye, to_eye);
      float limit = view.draw_distance;
      if (r->max_distance > 0.f)
        limit = limit > 0.f ? std::min(limit, r->max_distance) : r->max_distance;
      const bool near_enough =
          !r->distance_culled || limit <= 0.f || d2 <= (limit + radius) * (limit + radius);
      if (near_enough && sphere_in(planes, c, radius)) out.instances.push_back(m);
      if (r->cast_shadows && view.shadow_radius > 0.f) {
        const glm::vec3 to_shadow = c - view.shadow_center;
        const float reach = view.shadow_radius + radius;
        if (glm::dot(to_shadow, to_shadow) <= reach * reach) out.shadow_instances.push_back(m);
      }
    }
    const auto count = static_cast<std::uint32_t>(out.instances.size()) - first;
    if (count > 0) out.batches.push_back({b.mesh, b.material.get(), first, count});
    const auto shadow_count =
        static_cast<std::uint32_t>(out.shadow_instances.size()) - shadow_first;
    if (shadow_count > 0)
      out.shadow_batches.push_back({b.mesh, b.material.get(), shadow_first, shadow_count});
  }
  for (MeshRenderer* r : swapped) list.resort(*r);
}

}  // namespace engine
