#pragma once
// The game's scenes by build index: 0 the menu, 1 the level, 2 the arena
// (for scripts and tests; the menu never loads it).

#include "platform/engine/core/scene_registry.hpp"

namespace game {

inline constexpr int kMenuScene = 0;
inline constexpr int kLevelScene = 1;
inline constexpr int kArenaScene = 2;

void register_scenes(engine::SceneRegistry& registry);

}  // namespace game
