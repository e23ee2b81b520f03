#pragma once
// Draws the scene's map displays over the UI: the terrain as a texture
// (colours shaded by slope), marks as dots and the heading as an arrow, inside
// the rectangle of the widget on the same object.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class World;
struct Heightfield;
}  // namespace engine

namespace frontend {

class MapOverlay {
 public:
  MapOverlay() = default;
  MapOverlay(const MapOverlay&) = delete;
  MapOverlay& operator=(const MapOverlay&) = delete;
  ~MapOverlay();
  // Inside an ImGui frame, after the UI.
  void draw(engine::World& world, int width, int height);

 private:
  unsigned texture_for(const std::shared_ptr<const engine::Heightfield>& field,
                       const std::shared_ptr<const std::vector<glm::vec3>>& colors);

  unsigned texture_ = 0;
  const void* field_ = nullptr;  // what the texture was made from
  const void* colors_ = nullptr;
};

}  // namespace frontend
