#pragma once
// Reads the object and member names of commands and conditions:
//   CLASS | CLASS#N | CLASS.FIELD | CLASS.FIELD[I] | "NAME", then any number
//   of /I child steps; CLASS.MEMBER for call, set and field.
// Names of classes and members are identifiers: a letter or '_', then letters,
// digits and '_'.

#include <string>
#include <string_view>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/token_cursor.hpp"

namespace sim {

Path read_path(TokenCursor& cursor);
MemberRef read_member(TokenCursor& cursor, std::string_view expected);
std::string read_class(TokenCursor& cursor);

bool is_identifier(std::string_view text);

}  // namespace sim
