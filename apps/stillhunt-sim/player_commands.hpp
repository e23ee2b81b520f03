#pragma once
// The player's side of the character kit in the runner: `hit PATH [N]` (shots
// of the player's weapon landing on an object's collider in one frame) and
// `damage player HP`, plugged into the runner's tables.

#include "apps/stillhunt-sim/extensions.hpp"

namespace sim {

void add_player_commands(Extensions& extensions);

}  // namespace sim
