#pragma once
// Draws the world from its main camera: the sky, then the render list's
// buckets as instanced draws, lit by the sun (with a shadow map) and a
// hemispheric ambient, under the render state's fog. The choice of what to
// draw is the headless frame plan; this class only uploads and draws it, at
// the cost the quality level allows.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "frontend/gl_program.hpp"
#include "frontend/mesh_builder.hpp"
#include "frontend/render_quality.hpp"
#include "platform/engine/render/frame_plan.hpp"

namespace engine {
class World;
}

namespace frontend {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool init(const RenderQuality& quality);
  const RenderQuality& quality() const { return quality_; }
  void draw(engine::World& world, int width, int height);
  // Instanced draws of the last frame, shadow pass included.
  std::size_t last_draw_calls() const { return plan_.draw_calls(); }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
    std::vector<MeshPart> parts;  // empty: drawn whole
  };
  const GpuMesh& mesh_for(const engine::RenderList& list, engine::MeshId id);
  void drop_meshes();
  // The scaled-down target of the 3D view; false if the driver refuses it.
  bool view_target(int width, int height);
  void drop_view_target();
  // `clip` is the pass's view and projection, which parted meshes are culled
  // against part by part, nearest to `eye` first.
  void draw_batches(const std::vector<engine::DrawBatch>& batches,
                    const std::vector<glm::mat4>& instances, std::size_t base,
                    const engine::RenderList& list, bool colours, const glm::mat4& clip,
                    glm::vec3 eye);
  void draw_parts(const GpuMesh& m, const glm::mat4& model, std::size_t matrix,
                  const glm::mat4& clip, glm::vec3 eye);

  GlProgram mesh_program_;
  GlProgram shadow_program_;
  GlProgram sky_program_;
  std::vector<GpuMesh> meshes_;  // by mesh id
  std::uint64_t mesh_epoch_ = 0;
  unsigned instance_vbo_ = 0;
  std::size_t instance_capacity_ = 0;  // matrices
  unsigned shadow_fbo_ = 0, shadow_map_ = 0;
  unsigned sky_vao_ = 0;
  RenderQuality quality_;
  // Offscreen 3D view at the quality's scale, scaled up onto the window.
  unsigned view_fbo_ = 0, view_color_ = 0, view_depth_ = 0;
  int view_w_ = 0, view_h_ = 0;
  engine::FramePlan plan_;
  std::vector<glm::mat4> upload_;
  std::vector<std::pair<float, int>> part_order_;  // (distance, part) of one draw
};

}  // namespace frontend
