#pragma once
// Whether a box can be left out of a pass: it lies wholly beyond one face of
// the pass's clip volume. Conservative, as plane tests are: a box near a
// corner of the volume may be kept though unseen, never dropped though seen.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace frontend {

// `clip_from_object` maps the box's space to clip space with z in [-w, w].
bool box_outside_view(const glm::mat4& clip_from_object, glm::vec3 lo, glm::vec3 hi);

}  // namespace frontend
