#pragma once
// Draws the world from its main camera: the sky, then the render list's
// buckets as instanced draws, lit by the sun (with a shadow map) and a
// hemispheric ambient, under the render state's fog. The choice of what to
// draw is the headless frame plan; this class only uploads and draws it.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "frontend/gl_program.hpp"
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

  bool init();
  void draw(engine::World& world, int width, int height);
  // Instanced draws of the last frame, shadow pass included.
  std::size_t last_draw_calls() const { return plan_.draw_calls(); }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  const GpuMesh& mesh_for(const engine::RenderList& list, engine::MeshId id);
  void drop_meshes();
  void draw_batches(const std::vector<engine::DrawBatch>& batches, std::size_t base,
                    const engine::RenderList& list, bool colours);

  GlProgram mesh_program_;
  GlProgram shadow_program_;
  GlProgram sky_program_;
  std::vector<GpuMesh> meshes_;  // by mesh id
  std::uint64_t mesh_epoch_ = 0;
  unsigned instance_vbo_ = 0;
  std::size_t instance_capacity_ = 0;  // matrices
  unsigned shadow_fbo_ = 0, shadow_map_ = 0;
  unsigned sky_vao_ = 0;
  engine::FramePlan plan_;
  std::vector<glm::mat4> upload_;
};

}  // namespace frontend
