/*
 * Draws a frame in three passes: the sun's depth map, the lit meshes, then the sky. init has to
 * run first, with a GL context current. Each frame, draw fits the shadow map to the camera, has
 * plan_frame fill the batches, and puts the matrices of both mesh passes into one instance buffer.
 * draw_batches serves both passes from that buffer, taking vertex data from mesh_for, which builds
 * it on first use, and handing meshes with parts to draw_parts. At a reduced render scale the view
 * goes to an offscreen target, stretched onto the window at the end.
 */
#include "frontend/scene_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/mesh_builder.hpp"
#include "frontend/scene_shaders.hpp"
#include "frontend/view_cull.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace frontend {
namespace {

// The sun's square depth map spans twice the shadow range: 1024 texels over
// 90 m is about 9 cm a texel (the full level), 512 about 18 cm (the low one),
// still enough for trunks and animals.
constexpr float kShadowDepth = 160.f;  // metres along the sun, each way

// The mesh pass's source under the version line and the level's defines.
std::string mesh_source(const char* body, const RenderQuality& q) {
  // GLSL wants the version directive before anything else, so the define goes between it and the
  // body.
  std::string src = "#version 330 core\n";
  if (q.vertex_fog) src += "#define VERTEX_FOG\n";
  return src + body;
}

// Points the bound vertex array at the instance matrices, starting from `first_matrix`. A mat4
// attribute takes four locations, one a column, here 3 to 6. The byte offset selects the first
// instance: matrix 10 starts at byte 640, its third column at 672. The caller must have bound the
// mesh's vertex array and the instance buffer, since glVertexAttribPointer records whichever array
// buffer is bound.
void set_instance_attributes(std::size_t first_matrix) {
  const auto base = static_cast<std::uintptr_t>(first_matrix * sizeof(glm::mat4));
  for (int col = 0; col < 4; ++col) {
    const GLuint loc = 3 + static_cast<GLuint>(col);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(base + col * sizeof(glm::vec4)));
    // Step once per instance, not per vertex, so a whole copy of the mesh shares one matrix.
    glVertexAttribDivisor(loc, 1);
  }
}

}  // namespace

// The deletes are GL calls, so the context must still be current when the renderer is destroyed.
SceneRenderer::~SceneRenderer() {
  drop_meshes();
  if (instance_vbo_ != 0) glDeleteBuffers(1, &instance_vbo_);
  if (shadow_map_ != 0) glDeleteTextures(1, &shadow_map_);
  if (shadow_fbo_ != 0) glDeleteFramebuffers(1, &shadow_fbo_);
  if (sky_vao_ != 0) glDeleteVertexArrays(1, &sky_vao_);
  drop_view_target();
}

// Stores the quality with its sizes clamped, then builds the programs and the shadow target from
// the stored copy, so quality() reports what is really used. False means that a program did not
// build or the driver refused the depth-only framebuffer; whatever was created by then is left to
// the destructor.
bool SceneRenderer::init(const RenderQuality& quality) {
  quality_ = quality;
  quality_.shadow_size = std::clamp(quality_.shadow_size, 64, 4096);
  quality_.render_scale = std::clamp(quality_.render_scale, 0.25f, 1.f);
  if (!mesh_program_.build(mesh_source(shaders::kMeshVertex, quality_).c_str(),
                           mesh_source(shaders::kMeshFragment, quality_).c_str()) ||
      !shadow_program_.build(shaders::kShadowVertex, shaders::kShadowFragment) ||
      !sky_program_.build(shaders::kSkyVertex, shaders::kSkyFragment))
    return false;
  // The sky shader makes its corners from gl_VertexID, but a core profile still needs a vertex
  // array bound to draw, hence the empty one.
  glGenBuffers(1, &instance_vbo_);
  glGenVertexArrays(1, &sky_vao_);

  glGenTextures(1, &shadow_map_);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, quality_.shadow_size, quality_.shadow_size,
               0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  // Linear: the hardware blends four depth tests into a soft edge.
  const GLint filter = quality_.soft_shadows ? GL_LINEAR : GL_NEAREST;
  // The minifying filter must be set: GL's default one reads mipmaps, and with only level 0
  // present the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a sampler2DShadow lookup returns the result of "reference <= stored
  // depth": 1 where the sun reaches, 0 in shadow.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  // There is no colour attachment, so colour drawing and reading are turned off; otherwise the
  // framebuffer would not count as complete in GL 3.3.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// Zeroing the names and the size makes a second call harmless and tells view_target that nothing
// can be reused.
void SceneRenderer::drop_view_target() {
  if (view_fbo_ != 0) glDeleteFramebuffers(1, &view_fbo_);
  if (view_color_ != 0) glDeleteRenderbuffers(1, &view_color_);
  if (view_depth_ != 0) glDeleteRenderbuffers(1, &view_depth_);
  view_fbo_ = view_color_ = view_depth_ = 0;
  view_w_ = view_h_ = 0;
}

// Keeps one target and rebuilds it only when the size changes. A rebuild leaves framebuffer 0
// bound and a reuse binds nothing, so the caller binds view_fbo_ itself.
bool SceneRenderer::view_target(int width, int height) {
  if (view_fbo_ != 0 && width == view_w_ && height == view_h_) return true;
  drop_view_target();
  glGenRenderbuffers(1, &view_color_);
  glBindRenderbuffer(GL_RENDERBUFFER, view_color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &view_depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, view_depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &view_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, view_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, view_color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, view_depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The size stays 0 after a failure, so the next frame tries again; meanwhile draw goes straight
  // to the window.
  if (!complete) {
    drop_view_target();
    return false;
  }
  view_w_ = width;
  view_h_ = height;
  return true;
}

void SceneRenderer::drop_meshes() {
  for (GpuMesh& m : meshes_) {
    if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
    if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
  }
  meshes_.clear();
}

// Returns the GPU copy of a mesh, uploading it the first time its id is asked for. A nonzero vao
// marks a slot as built, so even a mesh without vertices is built once and keeps a count of 0. The
// reference lasts only until the next call, which may resize meshes_ and move the slots. An upload
// changes the bound array buffer and unbinds the vertex array.
const SceneRenderer::GpuMesh& SceneRenderer::mesh_for(const engine::RenderList& list,
                                                      engine::MeshId id) {
  if (id >= meshes_.size()) meshes_.resize(id + 1);
  GpuMesh& g = meshes_[id];
  if (g.vao != 0) return g;
  BuiltMesh built = build_mesh(list.mesh(id));
  const std::vector<Vertex>& verts = built.vertices;
  g.parts = std::move(built.parts);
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
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  g.count = static_cast<int>(verts.size());
  glBindVertexArray(0);
  return g;
}

// Draws one instance of a parted mesh: parts outside `clip` are dropped, the rest sorted by
// squared distance from `eye` and drawn one by one, in coarse form where far enough. `matrix` is
// the instance's place in the GPU buffer and must hold the same matrix as `model`, or culling
// would disagree with what is drawn.
void SceneRenderer::draw_parts(const GpuMesh& m, const glm::mat4& model, std::size_t matrix,
                               const glm::mat4& clip, glm::vec3 eye) {
  const glm::mat4 clip_from_object = clip * model;
  part_order_.clear();
  for (std::size_t i = 0; i < m.parts.size(); ++i) {
    const MeshPart& p = m.parts[i];
    // Part boxes are in object space, so the test takes the matrix that goes from there straight
    // to clip space.
    if (box_outside_view(clip_from_object, p.lo, p.hi)) continue;
    const glm::vec3 centre(model * glm::vec4((p.lo + p.hi) * 0.5f, 1.f));
    const glm::vec3 d = centre - eye;
    part_order_.emplace_back(glm::dot(d, d), static_cast<int>(i));
  }
  // A part is far when even its nearest corner is: the centre's distance
  // less the half diagonal, in world metres.
  const float far = quality_.coarse_terrain_from;
  // Nearest first: the near ground hides what lies behind it before that is shaded.
  std::sort(part_order_.begin(), part_order_.end());
  set_instance_attributes(matrix);
  // Parted meshes are heightfields, whose triangles face up (clockwise seen
  // from above, as every built shape's front): from above ground their
  // undersides, the far slopes of hills, are never seen, so they are culled.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const auto& [dist2, i] : part_order_) {
    const MeshPart& p = m.parts[static_cast<std::size_t>(i)];
    // The 0 in w leaves out the model's translation, as this is a length and not a place. With a
    // limit of 60 m and a part whose diagonal is 50 m, a centre 90 m away gives 90 - 25 = 65, so
    // coarse; one 80 m away gives 55, so full.
    const float half_diagonal = glm::length(glm::vec3(model * glm::vec4(p.hi - p.lo, 0.f))) * 0.5f;
    if (far > 0.f && p.coarse_count > 0 && std::sqrt(dist2) - half_diagonal > far)
      glDrawArraysInstanced(GL_TRIANGLES, p.coarse_first, p.coarse_count, 1);
    else
      glDrawArraysInstanced(GL_TRIANGLES, p.first, p.count, 1);
  }
  // Other meshes are drawn unculled, and the sky's triangle is counter-clockwise, so it would
  // vanish if this state leaked out.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// Draws one pass's batches with the program already in use. A batch's `first` counts within
// `instances`, while `base` is where that pass's matrices begin in the shared buffer: with 300
// seen instances, a shadow batch whose first is 20 starts at matrix 320. `colours` is false in the
// shadow pass, whose program has no material uniforms.
void SceneRenderer::draw_batches(const std::vector<engine::DrawBatch>& batches,
                                 const std::vector<glm::mat4>& instances, std::size_t base,
                                 const engine::RenderList& list, bool colours,
                                 const glm::mat4& clip, glm::vec3 eye) {
  const int u_color = mesh_program_.uniform("u_color");
  const int u_unlit = mesh_program_.uniform("u_unlit");
  for (const engine::DrawBatch& b : batches) {
    const GpuMesh& m = mesh_for(list, b.mesh);
    if (m.count == 0) continue;
    glBindVertexArray(m.vao);
    // This has to follow mesh_for, which leaves the mesh's own vertex buffer bound after an
    // upload; the instance attributes would then read vertices as matrices.
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    if (colours) {
      const glm::vec4 color = b.material ? b.material->color : glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
      glUniform4fv(u_color, 1, glm::value_ptr(color));
      glUniform1i(u_unlit, b.material != nullptr && b.material->unlit ? 1 : 0);
    }
    // Without parts, all the batch's instances go in one call.
    if (m.parts.empty()) {
      set_instance_attributes(base + b.first);
      glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(b.count));
      continue;
    }
    // Culling, order and detail depend on each instance's own matrix, so parted meshes are drawn
    // an instance at a time.
    for (std::uint32_t i = 0; i < b.count; ++i)
      draw_parts(m, instances[b.first + i], base + b.first + i, clip, eye);
  }
  glBindVertexArray(0);
}

// Draws a whole frame into the window's framebuffer and leaves that bound with a full-size
// viewport. Passes run in a fixed order: the mesh pass samples the depth map just written, and the
// sky needs the finished scene depth.
void SceneRenderer::draw(engine::World& world, int width, int height) {
  auto& state = world.system<engine::RenderState>();
  auto& list = world.system<engine::RenderList>();
  // The cache is keyed by mesh id alone, so it is emptied when the list's epoch changes, before
  // any id is looked up.
  if (list.mesh_epoch() != mesh_epoch_) {
    drop_meshes();
    mesh_epoch_ = list.mesh_epoch();
  }
  // Without a sky material: a clear day's blue, paler towards the horizon.
  glm::vec3 zenith{0.4f, 0.56f, 0.8f};
  glm::vec3 horizon{0.72f, 0.8f, 0.88f};
  if (state.skybox) {
    zenith = glm::vec3(state.skybox->color);
    horizon = glm::vec3(state.skybox->get_color("_Tint").value_or(state.skybox->color));
  }
  glViewport(0, 0, width, height);
  // Cleared before the early return, so a world without a camera still shows the horizon colour.
  glClearColor(horizon.r, horizon.g, horizon.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  engine::Camera* cam = list.main_camera();
  if (cam == nullptr || !mesh_program_.id()) return;

  // The 3D view at the level's scale; the window's own buffer when it is 1
  // or the driver has no such target.
  const int view_w = std::max(1, static_cast<int>(std::lround(width * quality_.render_scale)));
  // Rounded, and at least one pixel: a 1366 by 768 window at scale 0.5 gives 683 by 384.
  const int view_h = std::max(1, static_cast<int>(std::lround(height * quality_.render_scale)));
  // The target is requested only when the rounded size differs from the window's.
  const bool scaled = (view_w != width || view_h != height) && view_target(view_w, view_h);
  const unsigned target = scaled ? view_fbo_ : 0;
  if (scaled) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, view_w, view_h);
    // The earlier clear reached only the window's buffer; this one reuses its clear colour.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const engine::Transform& ct = cam->transform();
  // Taken from the window, not the rounded target, so the picture has the right proportions once
  // stretched.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam->field_of_view), aspect,
                                               cam->near_plane, cam->far_plane);
  const glm::vec3 eye = ct.position();
  const glm::vec3 forward = ct.forward();
  const glm::mat4 view = glm::lookAtLH(eye, eye + forward, ct.up());
  const glm::mat4 vp = proj * view;

  glm::vec3 sun_dir = glm::normalize(glm::vec3(0.3f, -1.f, 0.4f));
  glm::vec3 sun_color{1.f, 0.96f, 0.88f};
  if (engine::Light* sun = list.sun()) {
    sun_dir = sun->transform().forward();
    sun_color = sun->color * sun->intensity;
  }

  // The shadow map is centred ahead of the camera, where the eye looks, and
  // snapped to whole texels so that shadows do not crawl as the camera moves.
  const float reach = state.shadow_distance;
  // Dropping the forward vector's height keeps the centre level with the eye. For a level look and
  // a reach of 45 m it lies 22.5 m ahead; looking straight down, it falls back to the eye itself.
  glm::vec3 centre = eye + glm::vec3(forward.x, 0.f, forward.z) * (0.5f * reach);
  // lookAt crosses the view direction with the up vector, which breaks down when they are
  // parallel, as under an overhead sun; z then serves as up.
  const glm::vec3 up_hint = std::abs(sun_dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 light_view = glm::lookAtLH(centre - sun_dir * kShadowDepth, centre, up_hint);
  const float texel = 2.f * reach / static_cast<float>(quality_.shadow_size);
  glm::vec4 origin = light_view * glm::vec4(0.f, 0.f, 0.f, 1.f);
  // Shifts the view so the world's origin falls on a texel boundary, and every fixed point then
  // keeps its place within a texel. With a texel of 0.5 and origin.x at 1.3, floor gives 2 texels,
  // or 1.0, and the view moves back by 0.3.
  light_view[3].x -= origin.x - std::floor(origin.x / texel) * texel;
  light_view[3].y -= origin.y - std::floor(origin.y / texel) * texel;
  const glm::mat4 light_proj =
      glm::orthoLH_NO(-reach, reach, -reach, reach, 0.f, 2.f * kShadowDepth);
  const glm::mat4 light_vp = light_proj * light_view;

  engine::ViewSetup setup;
  setup.eye = eye;
  setup.view_proj = vp;
  setup.draw_distance = std::min(state.draw_distance, cam->far_plane);
  setup.shadow_center = centre;
  // Slightly over the square root of 2, so the circle takes in the square map's corners: for 45 m,
  // 63.9 against 63.6.
  setup.shadow_radius = reach * 1.42f;
  engine::plan_frame(list, setup, plan_);

  // One upload a frame: the seen instances, then the shadow casters.
  upload_.assign(plan_.instances.begin(), plan_.instances.end());
  upload_.insert(upload_.end(), plan_.shadow_instances.begin(), plan_.shadow_instances.end());
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  if (upload_.size() > instance_capacity_) {
    // Grows with half as much again to spare, so a slowly rising count does not reallocate every
    // frame: 2000 matrices make room for 3000, and 500 for the minimum of 1024.
    instance_capacity_ = std::max<std::size_t>(upload_.size() * 3 / 2, 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_ * sizeof(glm::mat4)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  if (!upload_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(glm::mat4)),
                    upload_.data());

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  // Sun's depth.
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, quality_.shadow_size, quality_.shadow_size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, more on steep slopes, so that surfaces do not shadow
  // themselves.
  glPolygonOffset(1.5f, 2.f);
  glUseProgram(shadow_program_.id());
  glUniformMatrix4fv(shadow_program_.uniform("u_light_vp"), 1, GL_FALSE, glm::value_ptr(light_vp));
  // The shadow matrices follow the seen ones in the buffer, hence the base. Distances for part
  // order and coarse terrain are measured here from the map's centre, not the camera.
  draw_batches(plan_.shadow_batches, plan_.shadow_instances, plan_.instances.size(), list, false,
               light_vp, centre);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  // The viewport does not belong to the framebuffer, so the shadow map's size must be replaced by
  // hand.
  glViewport(0, 0, scaled ? view_w : width, scaled ? view_h : height);

  // The scene.
  glUseProgram(mesh_program_.id());
  glUniformMatrix4fv(mesh_program_.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniformMatrix4fv(mesh_program_.uniform("u_light_vp"), 1, GL_FALSE, glm::value_ptr(light_vp));
  glUniform3fv(mesh_program_.uniform("u_sun_dir"), 1, glm::value_ptr(sun_dir));
  glUniform3fv(mesh_program_.uniform("u_sun_color"), 1, glm::value_ptr(sun_color));
  glUniform3fv(mesh_program_.uniform("u_sky_ambient"), 1, glm::value_ptr(state.ambient));
  glUniform3fv(mesh_program_.uniform("u_ground_ambient"), 1, glm::value_ptr(state.ground_ambient));
  glUniform3fv(mesh_program_.uniform("u_camera"), 1, glm::value_ptr(eye));
  glUniform1i(mesh_program_.uniform("u_fog"), state.fog ? 1 : 0);
  glUniform3fv(mesh_program_.uniform("u_fog_color"), 1, glm::value_ptr(state.fog_color));
  glUniform1f(mesh_program_.uniform("u_fog_density"), state.fog_density);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  glUniform1i(mesh_program_.uniform("u_shadow"), 0);
  draw_batches(plan_.batches, plan_.instances, 0, list, true, vp, eye);

  // Sky last, where nothing was drawn: the depth test leaves its pixels to
  // those the scene did not cover, so none is shaded twice.
  glDepthMask(GL_FALSE);
  // The sky's vertices have z equal to w, so its depth is exactly the cleared 1.0; GL_LESS would
  // reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glUseProgram(sky_program_.id());
  const glm::mat4 inv_vp = glm::inverse(vp);
  glUniformMatrix4fv(sky_program_.uniform("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(inv_vp));
  glUniform3fv(sky_program_.uniform("u_zenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(sky_program_.uniform("u_horizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(sky_program_.uniform("u_sun_dir"), 1, glm::value_ptr(sun_dir));
  glUniform3fv(sky_program_.uniform("u_sun_color"), 1, glm::value_ptr(sun_color));
  glUniform1i(sky_program_.uniform("u_fog"), state.fog ? 1 : 0);
  glUniform3fv(sky_program_.uniform("u_fog_color"), 1, glm::value_ptr(state.fog_color));
  glBindVertexArray(sky_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // glClear obeys the depth mask, so leaving it off would stop the next frame's depth clears from
  // working.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);

  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, view_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: GL does not allow a linear blit of depth, and nothing after this needs it.
    glBlitFramebuffer(0, 0, view_w, view_h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }
}

}  // namespace frontend
