#pragma once

namespace engine {
class World;
}

namespace game {

// Builds the level scene (build index 1).
void build_level_scene(engine::World& world);

}  // namespace game
