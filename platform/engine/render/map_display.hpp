#pragma once
// A top-down map drawn in a widget's rectangle: a square of terrain around a
// centre, a heading arrow at the centre and marks within range. The scene
// fills it each frame; the window draws it, from the render list's maps.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/component.hpp"
#include "platform/engine/physics/heightfield.hpp"

namespace engine {

class MapDisplay : public Component {
 public:
  enum class MarkKind : std::uint8_t { Animal, Pickup };
  struct Mark {
    glm::vec2 at{0.f};  // world x, z in metres
    MarkKind kind = MarkKind::Animal;
  };

  std::shared_ptr<const Heightfield> terrain;            // what the map shows
  std::shared_ptr<const std::vector<glm::vec3>> colors;  // one per sample, or none
  glm::vec2 center{0.f};                                 // world x, z at the map's centre, metres
  float heading = 0.f;  // degrees clockwise from +Z of the arrow at the centre
  float range = 60.f;   // metres from the centre to the map's edge
  std::vector<Mark> marks;

  std::unique_ptr<Component> clone() const override { return std::make_unique<MapDisplay>(*this); }
  const char* kind_name() const override { return "MapDisplay"; }

 protected:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace engine
