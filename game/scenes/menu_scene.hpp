#pragma once

namespace engine {
class World;
}

namespace game {

// Builds the menu scene (build index 0).
void build_menu_scene(engine::World& world);

}  // namespace game
