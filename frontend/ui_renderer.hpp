#pragma once
// Draws the active UI widgets with Dear ImGui's draw lists, in creation order
// (later objects, children and overlays, on top). Input does not go through
// ImGui: the pointer router decides what a click reaches.

#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class World;
}

namespace frontend {

class UiRenderer {
 public:
  // Call between ImGui::NewFrame and ImGui::Render. `hovered` gets a thin
  // outline, `focused` (a pad's or the keyboard's choice) a strong one.
  void draw(engine::World& world, int width, int height,
            const engine::Handle<engine::SceneObject>& hovered,
            const engine::Handle<engine::SceneObject>& focused);
};

}  // namespace frontend
