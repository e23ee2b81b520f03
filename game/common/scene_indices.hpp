#pragma once
// The game's scenes by build index. The scenes folder registers a builder for each;
// the behaviours that load a scene need only the index.

namespace game {

inline constexpr int kMenuScene = 0;
inline constexpr int kLevelScene = 1;
inline constexpr int kArenaScene = 2;  // a test ground for scripts; the menu never loads it

}  // namespace game
