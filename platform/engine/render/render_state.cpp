#include "platform/engine/render/render_state.hpp"

#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_list.hpp"

namespace engine {

Camera* RenderState::main_camera() const {
  const RenderList* list = world_->find_system<RenderList>();
  return list != nullptr ? list->main_camera() : nullptr;
}

void RenderState::scene_unloaded() {
  const glm::vec2 keep_screen = screen_size;
  *this = RenderState(*world_);
  screen_size = keep_screen;
}

}  // namespace engine
