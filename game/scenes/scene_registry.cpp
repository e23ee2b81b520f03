/*
 * Fills the given registry with three scenes, each entered as an index, a short name and the
 * function building it.
 */
#include "game/scenes/scene_registry.hpp"

#include "game/scenes/arena_scene.hpp"
#include "game/scenes/level_scene.hpp"
#include "game/scenes/menu_scene.hpp"

namespace game {

void register_scenes(engine::SceneRegistry& registry) {
  registry.add(kMenuScene, "menu", build_menu_scene);
  registry.add(kLevelScene, "level", build_level_scene);
  registry.add(kArenaScene, "arena", build_arena_scene);
}

}  // namespace game
