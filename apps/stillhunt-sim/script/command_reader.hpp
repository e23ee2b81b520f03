#pragma once

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/token_cursor.hpp"

namespace sim {

// Reads one whole command, up to the end of the line.
Command read_command(TokenCursor& cursor);

}  // namespace sim
