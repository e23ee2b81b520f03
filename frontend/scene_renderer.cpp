#include "frontend/scene_renderer.hpp"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/mesh_builder.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace frontend {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_view_proj;
out vec3 v_normal;
out vec3 v_world;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = mat3(u_model) * a_normal;
  gl_Position = u_view_proj * w;
})";

constexpr const char* kFragment = R"(#version 330 core
in vec3 v_normal;
in vec3 v_world;
uniform vec4 u_color;
uniform int u_unlit;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform float u_fog_density;
out vec4 frag;
void main() {
  vec3 c = u_color.rgb;
  if (u_unlit == 0) {
    // Two-sided lighting: procedural shapes need not agree on winding.
    float d = abs(dot(normalize(v_normal), -u_light_dir));
    c = c * (u_ambient + u_light_color * d);
  }
  if (u_fog != 0) {
    float dist = length(v_world - u_camera);
    float f = exp(-u_fog_density * dist);
    c = mix(u_fog_color, c, clamp(f, 0.0, 1.0));
  }
  frag = vec4(c, u_color.a);
})";

std::string mesh_key(const engine::Mesh& mesh) {
  return std::visit(
      [](const auto& m) -> std::string {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, engine::BoxMesh>)
          return fmt::format("box {} {} {}", m.size.x, m.size.y, m.size.z);
        else if constexpr (std::is_same_v<M, engine::SphereMesh>)
          return fmt::format("sphere {}", m.radius);
        else if constexpr (std::is_same_v<M, engine::CapsuleMesh>)
          return fmt::format("capsule {} {}", m.radius, m.height);
        else if constexpr (std::is_same_v<M, engine::CylinderMesh>)
          return fmt::format("cylinder {} {}", m.radius, m.height);
        else if constexpr (std::is_same_v<M, engine::ConeMesh>)
          return fmt::format("cone {} {}", m.radius, m.height);
        else if constexpr (std::is_same_v<M, engine::PlaneMesh>)
          return fmt::format("plane {} {}", m.size_x, m.size_z);
        else if constexpr (std::is_same_v<M, engine::TerrainMesh>)
          return fmt::format("terrain {}", static_cast<const void*>(m.field.get()));
        else
          return fmt::format("tris {}", static_cast<const void*>(m.vertices.get()));
      },
      mesh);
}

glm::mat4 model_matrix(const engine::Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(m, t.lossy_scale());
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

bool SceneRenderer::init() {
  return program_.build(kVertex, kFragment);
}

const SceneRenderer::GpuMesh& SceneRenderer::mesh_for(const engine::Mesh& mesh) {
  const std::string key = mesh_key(mesh);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  const std::vector<Vertex> verts = build_mesh(mesh);
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)),
               verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  g.count = static_cast<int>(verts.size());
  return meshes_.emplace(key, g).first->second;
}

void SceneRenderer::draw(engine::World& world, int width, int height) {
  auto& state = world.system<engine::RenderState>();
  glm::vec3 sky{0.45f, 0.6f, 0.8f};
  if (state.skybox) {
    const glm::vec4 tint = state.skybox->get_color("_Tint").value_or(state.skybox->color);
    sky = glm::vec3(tint);
  }
  glViewport(0, 0, width, height);
  glClearColor(sky.r, sky.g, sky.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  engine::Camera* cam = state.main_camera();
  if (cam == nullptr || !program_.id()) return;
  const engine::Transform& ct = cam->transform();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam->field_of_view), aspect,
                                               cam->near_plane, cam->far_plane);
  const glm::vec3 eye = ct.position();
  const glm::mat4 view = glm::lookAtLH(eye, eye + ct.forward(), ct.up());
  const glm::mat4 vp = proj * view;

  glm::vec3 light_dir = glm::normalize(glm::vec3(0.3f, -1.f, 0.4f));
  glm::vec3 light_color{1.f, 0.96f, 0.88f};
  for (const auto& g : world.objects())
    if (g->active_in_hierarchy())
      if (auto* l = g->get_component<engine::Light>();
          l != nullptr && l->enabled() && l->type == engine::Light::Type::Directional) {
        light_dir = g->transform().forward();
        light_color = l->color * l->intensity;
        break;
      }

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(program_.uniform("u_light_dir"), 1, glm::value_ptr(light_dir));
  glUniform3fv(program_.uniform("u_light_color"), 1, glm::value_ptr(light_color));
  glUniform3fv(program_.uniform("u_ambient"), 1, glm::value_ptr(state.ambient));
  glUniform3fv(program_.uniform("u_camera"), 1, glm::value_ptr(eye));
  glUniform1i(program_.uniform("u_fog"), state.fog ? 1 : 0);
  glUniform3fv(program_.uniform("u_fog_color"), 1, glm::value_ptr(state.fog_color));
  glUniform1f(program_.uniform("u_fog_density"), state.fog_density);
  const int u_model = program_.uniform("u_model");
  const int u_color = program_.uniform("u_color");
  const int u_unlit = program_.uniform("u_unlit");
  for (const auto& g : world.objects()) {
    if (!g->active_in_hierarchy()) continue;
    auto* r = g->get_component<engine::MeshRenderer>();
    if (r == nullptr || !r->enabled()) continue;
    const GpuMesh& m = mesh_for(r->mesh);
    if (m.count == 0) continue;
    const glm::mat4 model = model_matrix(g->transform());
    const glm::vec4 color = r->material ? r->material->color : glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
    glUniformMatrix4fv(u_model, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(u_color, 1, glm::value_ptr(color));
    glUniform1i(u_unlit, r->material && r->material->unlit ? 1 : 0);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  }
  glBindVertexArray(0);
}

}  // namespace frontend
