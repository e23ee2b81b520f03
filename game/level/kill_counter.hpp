#pragma once
// The kill counter: its text and the one way a kill reaches the level
// controller, shared by the hit handler and the kit's ragdoll death.

#include <cstdint>
#include <string>

namespace game {

// "<kills> / <goal>", plain decimal integers with one blank on each side.
std::string kill_counter_text(std::int32_t kills, std::int32_t goal);

// Raises Enemieskilled of the level controller's instance by 1 and rewrites
// its counter text from the new count. A missing controller or counter text
// ends the calling operation (engine::MissingReference).
void count_kill();

}  // namespace game
