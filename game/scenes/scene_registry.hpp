#pragma once
// The game's scene builders, registered under their build indices: 0 the
// menu, 1 the level, 2 the arena (for scripts and tests; the menu never loads it).

#include "game/common/scene_indices.hpp"
#include "platform/engine/core/scene_registry.hpp"

namespace game {

void register_scenes(engine::SceneRegistry& registry);

}  // namespace game
