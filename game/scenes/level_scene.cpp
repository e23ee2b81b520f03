#include "game/scenes/level_scene.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {

void build_level_scene(engine::World& world) {
  auto& canvas = world.create_object("Canvas");
  canvas.set_layer(5);  // UI
  auto& title = world.create_object("Title", &canvas.transform());
  title.add_component<engine::Widget>().rect =
      engine::UiRect::centred({0.5f, 0.9f}, {900.f, 100.f});
  title.add_component<engine::Text>().text = "Level";
}

}  // namespace game
