#pragma once
// The game's scene builders, registered under their build indices.

#include "game/common/scene_indices.hpp"
#include "platform/engine/core/scene_registry.hpp"

namespace game {

void register_scenes(engine::SceneRegistry& registry);

}  // namespace game
