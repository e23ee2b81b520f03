#include "game/scenes/menu_scene.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {

void build_menu_scene(engine::World& world) {
  auto& canvas = world.create_object("Canvas");
  canvas.set_layer(5);  // UI
  auto& title = world.create_object("Title", &canvas.transform());
  title.add_component<engine::Widget>().rect =
      engine::UiRect::centred({0.5f, 0.8f}, {900.f, 140.f});
  auto& text = title.add_component<engine::Text>();
  text.text = "stillhunt";
  text.size = 96.f;
}

}  // namespace game
