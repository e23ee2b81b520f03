#include "platform/engine/render/render_state.hpp"

#include "platform/engine/render/render_components.hpp"

namespace engine {

Camera* RenderState::main_camera() const {
  for (const auto& g : world_->objects())
    if (g->active_in_hierarchy())
      if (auto* c = g->get_component<Camera>(); c != nullptr && c->main && c->enabled()) return c;
  return nullptr;
}

void RenderState::scene_unloaded() {
  const glm::vec2 keep_screen = screen_size;
  *this = RenderState(*world_);
  screen_size = keep_screen;
}

}  // namespace engine
