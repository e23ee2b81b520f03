#pragma once
// The runner's commands and conditions by name. The runner core knows no
// command of its own: it looks each one up here, so that modules added later
// (the ad network, weapon hits, player damage, the autoplay bot) plug in by
// adding entries, without touching the frame loop or the script reader.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/script_error.hpp"

namespace sim {

class Session;

// What a command (or a phase of the run) leaves behind.
struct StepOutcome {
  int status = 0;       // the process exit status once the run has ended
  bool ended = false;   // false: go on with the next command
  std::string message;  // one line for stderr; empty for a normal end

  static StepOutcome go_on() { return {}; }
  // An expectation did not hold: exit status 1.
  static StepOutcome failed(std::string message) { return {1, true, std::move(message)}; }
  // A usage or script error: exit status 2.
  static StepOutcome error(std::string message) { return {2, true, std::move(message)}; }
  // The run ends here with this status (the game asked to quit, a bound was reached).
  static StepOutcome end(int status, std::string message = {}) {
    return {status, true, std::move(message)};
  }
};

struct ConditionCheck {
  bool held = false;
  std::string found;  // what was seen instead, in printable form; set when not held
};

using CommandHandler = std::function<StepOutcome(Session&, const Statement&)>;
using ConditionHandler = std::function<ConditionCheck(Session&, const Condition&)>;
using SessionHook = std::function<StepOutcome(Session&)>;

struct Extensions {
  // By the command's first word: "frames", "store", "ads", "hit", "damage", ...
  std::map<std::string, CommandHandler, std::less<>> commands;
  // By the condition's first word; "active" serves "inactive" too.
  std::map<std::string, ConditionHandler, std::less<>> conditions;
  // Run once the world exists and before the first scene loads (a module
  // registers its systems, checks its option); an ended outcome stops the run.
  std::vector<SessionHook> setup;
  // Plays the game when --autoplay is given; empty while no bot is built in.
  SessionHook autoplay;
};

// The first word of a command or condition as written in a script.
std::string_view command_name(const Command& command);
std::string_view condition_name(const Condition& condition);

// Frames, run, until, expect, call, set, key, button, axis, store set, and
// every condition but "ad".
Extensions builtin_extensions();
void add_builtin_commands(Extensions& extensions);
void add_builtin_conditions(Extensions& extensions);
// Pointer, mouse, orientation, place, activate and deactivate (view_commands.cpp).
void add_view_commands(Extensions& extensions);

// Script errors for commands and conditions that no handler serves, one per
// statement, so that a script fails before its first frame rather than midway.
std::vector<ScriptError> unserved_statements(const Extensions& extensions, const Script& script);

}  // namespace sim
