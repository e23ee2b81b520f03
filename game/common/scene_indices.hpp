#pragma once
// The game's scenes by build index. The scenes folder registers a builder for each;
// the behaviours that load a scene need only the index.

namespace game {

inline constexpr int kMenuScene = 0;
inline constexpr int kLevelScene = 1;
// The arena, a flat proving ground for scripts and tests; the menu never loads it.
inline constexpr int kArenaScene = 2;

}  // namespace game
