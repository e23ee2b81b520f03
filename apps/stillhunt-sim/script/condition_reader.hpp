#pragma once

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/token_cursor.hpp"

namespace sim {

// Reads one condition (its kind word and its operands) and nothing after it.
Condition read_condition(TokenCursor& cursor);

}  // namespace sim
