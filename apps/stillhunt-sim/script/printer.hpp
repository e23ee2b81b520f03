#pragma once
// Prints paths, conditions and commands back in script form, so that failure
// messages show what the script asked for and so that a printed command parses
// to the same command again.

#include <string>
#include <string_view>

#include "apps/stillhunt-sim/script/ast.hpp"

namespace sim {

std::string to_string(const Path& path);
std::string to_string(const MemberRef& member);
std::string to_string(const Condition& condition);
std::string to_string(const Command& command);
std::string to_string(AdFormat format);

// Shortest text that reads back as the same double ("0.5", "60", "1e-05").
std::string format_number(double value);
std::string format_value(const Value& value);
// A key, button, axis or store name: bare when it reads back as one word,
// else quoted.
std::string format_name(std::string_view name);

// "line 12: expected text MenuManager.Coinstext "500", found "0"". found is
// what the runner saw, already in printable form.
std::string failure_message(int line, const Condition& condition, std::string_view found);

}  // namespace sim
