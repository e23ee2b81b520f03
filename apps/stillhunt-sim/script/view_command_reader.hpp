#pragma once
// Readers of the pointer, mouse, screen and object commands, and of the
// field condition's comparison and vector value.

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/token_cursor.hpp"

namespace sim {

Command read_pointer(TokenCursor& c);
Command read_mouse(TokenCursor& c);
Command read_orientation(TokenCursor& c);
Command read_place(TokenCursor& c);
Command read_activate(TokenCursor& c);
Command read_deactivate(TokenCursor& c);

// After "field CLASS.FIELD": an optional comparison (<, >, <=, >=) and a
// number, or a value, where three numbers make a vector.
void read_field_test(TokenCursor& c, FieldIs& cond);
// A value of set: as value(), where three numbers make a vector.
Value read_value_or_vector(TokenCursor& c, std::string_view expected);

}  // namespace sim
