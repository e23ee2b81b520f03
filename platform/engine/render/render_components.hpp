#pragma once
// Components a scene declares for drawing. Headless nothing is drawn; the
// window draws exactly what these hold, so no scene is built twice.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/core/component.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"
#include "platform/engine/render/mesh_key.hpp"

namespace engine {

// While enabled in an active object, a renderer sits in the world's render
// list (render_list.hpp), sorted by mesh and material; the window draws from
// that list and never walks the objects. A new `mesh` or `material` is
// noticed by the next frame's plan, which sorts the renderer in again.
class MeshRenderer : public Component {
 public:
  Mesh mesh = BoxMesh{};
  MaterialRef material;
  bool cast_shadows = true;
  // Hidden beyond the render state's draw distance (fog has taken it by
  // then); the terrain and the sky-sized things turn this off.
  bool distance_culled = true;
  // A nearer limit of its own, metres (small clumps need not reach the fog);
  // 0: the render state's draw distance alone.
  float max_distance = 0.f;

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other)
      : Component(other),
        mesh(other.mesh),
        material(other.material),
        cast_shadows(other.cast_shadows),
        distance_culled(other.distance_culled),
        max_distance(other.max_distance) {}
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  // Sorts the renderer in again at once, rather than at the next plan.
  void refresh();
  // Whether `mesh` differs from what it was when the renderer was listed.
  bool mesh_changed() const { return !(mesh_key(mesh) == listed_key_); }

  std::unique_ptr<Component> clone() const override {
    return std::make_unique<MeshRenderer>(*this);
  }
  const char* kind_name() const override { return "MeshRenderer"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class RenderList;
  static constexpr std::uint32_t kNotListed = 0xffffffffU;
  std::uint32_t bucket_ = kNotListed;  // index into the render list's buckets
  std::uint32_t slot_ = 0;             // index among that bucket's members
  MeshKey listed_key_;                 // `mesh` as it was when listed
};

class Camera : public Component {
 public:
  float field_of_view = 60.f;  // vertical, degrees
  float near_plane = 0.1f;     // metres
  float far_plane = 1000.f;
  bool main = false;                       // the scene's main camera
  glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};  // x, y, width, height in screen fractions

  // Screen pixels to viewport units (0..1 across this camera's rectangle).
  glm::vec2 screen_to_viewport(glm::vec2 pixels, glm::vec2 screen) const {
    const glm::vec2 origin{viewport.x * screen.x, viewport.y * screen.y};
    const glm::vec2 size{viewport.z * screen.x, viewport.w * screen.y};
    return {(pixels.x - origin.x) / size.x, (pixels.y - origin.y) / size.y};
  }
  // Whether a point `distance` metres from the camera at `eye` may be on
  // screen: a cone round the view a little wider than any screen's corner,
  // for work that only the drawn picture needs (posing jointed models).
  bool may_see(glm::vec3 eye, glm::vec3 point, float distance) const;
  // The same, with the camera's world forward direction already at hand.
  bool may_see(glm::vec3 eye, glm::vec3 forward, glm::vec3 point, float distance) const;

  std::unique_ptr<Component> clone() const override { return std::make_unique<Camera>(*this); }
  const char* kind_name() const override { return "Camera"; }

 protected:
  // Enabled cameras and lights are listed in the render list as well.
  void on_enable() override;
  void on_disable() override;

 private:
  mutable float cone_fov_ = -1.f;  // the field of view cone_cos_ was worked out for
  mutable float cone_cos_ = 0.f;
};

class Light : public Component {
 public:
  enum class Type : std::uint8_t { Directional, Point };
  Type type = Type::Directional;
  glm::vec3 color{1.f, 0.96f, 0.88f};
  float intensity = 1.f;
  float range = 10.f;  // point lights only, metres
  std::unique_ptr<Component> clone() const override { return std::make_unique<Light>(*this); }
  const char* kind_name() const override { return "Light"; }

 protected:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace engine
