#pragma once
// The game's scenes by build index: 0 the menu, 1 the level.

#include "platform/engine/core/scene_registry.hpp"

namespace game {

inline constexpr int kMenuScene = 0;
inline constexpr int kLevelScene = 1;

void register_scenes(engine::SceneRegistry& registry);

}  // namespace game
