#pragma once
// Components a scene declares for drawing. Headless nothing is drawn; the
// window draws exactly what these hold, so no scene is built twice.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/core/component.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {

class MeshRenderer : public Component {
 public:
  Mesh mesh = BoxMesh{};
  MaterialRef material;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<MeshRenderer>(*this);
  }
  const char* kind_name() const override { return "MeshRenderer"; }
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
  std::unique_ptr<Component> clone() const override { return std::make_unique<Camera>(*this); }
  const char* kind_name() const override { return "Camera"; }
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
};

}  // namespace engine
