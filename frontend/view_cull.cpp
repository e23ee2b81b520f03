#include "frontend/view_cull.hpp"

#include <glm/vec4.hpp>

namespace frontend {

bool box_outside_view(const glm::mat4& clip_from_object, glm::vec3 lo, glm::vec3 hi) {
  // Bit i of `all_out` stays set while every corner lies beyond face i:
  // x < -w, x > w, y < -w, y > w, z < -w, z > w.
  unsigned all_out = 0x3f;
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 p((c & 1) != 0 ? hi.x : lo.x, (c & 2) != 0 ? hi.y : lo.y,
                      (c & 4) != 0 ? hi.z : lo.z);
    const glm::vec4 q = clip_from_object * glm::vec4(p, 1.f);
    unsigned out = 0;
    if (q.x < -q.w) out |= 1u;
    if (q.x > q.w) out |= 2u;
    if (q.y < -q.w) out |= 4u;
    if (q.y > q.w) out |= 8u;
    if (q.z < -q.w) out |= 16u;
    if (q.z > q.w) out |= 32u;
    all_out &= out;
    if (all_out == 0) return false;
  }
  return true;
}

}  // namespace frontend
