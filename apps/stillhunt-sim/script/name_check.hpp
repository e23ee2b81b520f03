#pragma once
// The names a parsed script uses, checked against the behaviour classes the
// program is built with before the first frame: classes, their operations and
// fields, an operation's argument, and key names. A name no class has is a
// script error (exit status 2) like a syntax error. `count` is left alone: it
// counts components of any kind (AudioSource...), not only behaviours, and a
// kind that is not there counts 0. Whether a class has a live
// behaviour when the line runs is known only then, and stays a failure of the
// run (status 1).

#include <vector>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/script_error.hpp"
#include "platform/engine/core/class_catalog.hpp"

namespace sim {

// At most one error per statement, in script order.
std::vector<ScriptError> check_names(const Script& script, const engine::ClassCatalog& classes);

}  // namespace sim
