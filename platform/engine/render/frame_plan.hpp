#pragma once
// The CPU side of drawing one frame: from the render list, which instances
// are seen (inside the view and the draw distance) and which cast shadows
// (inside the shadow range), with their world matrices packed per bucket.
// One batch is one instanced draw call. Links no GL: the window uploads the
// result, and the render benchmark measures it headless.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/render/render_list.hpp"

namespace engine {
class Transform;
}

namespace engine {

struct ViewSetup {
  glm::vec3 eye{0.f};
  glm::mat4 view_proj{1.f};   // clip space with z in [-1, 1]
  float draw_distance = 0.f;  // metres; 0: no limit
  glm::vec3 shadow_center{0.f};
  float shadow_radius = 0.f;  // metres around shadow_center; 0: no shadow casters
};

struct DrawBatch {
  MeshId mesh = 0;
  const Material* material = nullptr;
  std::uint32_t first = 0;  // into the plan's instance list
  std::uint32_t count = 0;
};

struct FramePlan {
  std::vector<DrawBatch> batches;
  std::vector<glm::mat4> instances;
  std::vector<DrawBatch> shadow_batches;
  std::vector<glm::mat4> shadow_instances;
  std::size_t draw_calls() const { return batches.size() + shadow_batches.size(); }

  // World matrices of the parents met during one plan, so that the parts of
  // one model walk up to their common parent once. Open addressing, cleared
  // by a stamp: no allocation once it has grown to the scene.
  struct ParentSlot {
    const Transform* parent = nullptr;
    std::uint32_t stamp = 0;
    glm::mat4 world{1.f};
  };
  std::vector<ParentSlot> parents;
  std::uint32_t stamp = 0;
};

// World matrix of a transform: translation, rotation and scale of it and of
// every parent, in one walk up the hierarchy.
glm::mat4 world_matrix(const Transform& t);

// Refills `out` (its storage is reused from frame to frame). Renderers whose
// mesh or material changed since they were listed are sorted into their new
// bucket here, and drawn from it from the next frame on.
void plan_frame(RenderList& list, const ViewSetup& view, FramePlan& out);

}  // namespace engine
