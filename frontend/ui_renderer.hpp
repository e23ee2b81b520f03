#pragma once
// Lays out and draws the active UI widgets with Dear ImGui, and turns clicks
// and touches on buttons into presses.

namespace engine {
class World;
}

namespace frontend {

class UiRenderer {
 public:
  // Call between ImGui::NewFrame and ImGui::Render.
  void draw(engine::World& world, int width, int height);
};

}  // namespace frontend
