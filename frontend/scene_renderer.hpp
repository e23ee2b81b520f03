#pragma once
// Draws the world's active mesh renderers from its main camera, with one
// directional light, ambient light, the sky colour and exponential fog.

#include <map>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>

#include "frontend/gl_program.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {
class World;
}

namespace frontend {

class SceneRenderer {
 public:
  bool init();
  void draw(engine::World& world, int width, int height);
  ~SceneRenderer();

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  const GpuMesh& mesh_for(const engine::Mesh& mesh);

  GlProgram program_;
  std::map<std::string, GpuMesh> meshes_;  // by shape and size
};

}  // namespace frontend
