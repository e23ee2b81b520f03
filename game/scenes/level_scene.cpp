#include "game/scenes/level_scene.hpp"

#include "game/level/game_controller.hpp"
#include "game/scenes/level_ads.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

// Behaviours update in creation order, so the order of the pieces matters in
// one place: the controller, the scene's waiting reader of "reward", comes
// before the reward notice, which is made last.
void build_level_scene(engine::World& world) {
  engine::SceneObject& holder = world.create_object("GameController");
  auto& controller = holder.add_component<GameController>();

  const level_parts::Ground ground = level_parts::build_environments(world, controller);
  level_parts::build_player(world, controller, ground);
  level_parts::build_animals(world, controller, ground);
  level_parts::stand_on_shown_terrain(controller, ground);
  level_parts::build_ui(world, controller);
  level_parts::build_camera_parts(world, controller, ground);
  level_parts::wire_player_hooks(world, controller);
  add_level_ads(world);
}

}  // namespace game
