/*
 * Ties the parsed script to the handlers that run it. Each command and condition type is mapped to
 * the word it is registered under, the built-in handlers are gathered into one Extensions value,
 * and a script can be checked against that value before it runs. The words are the only link
 * between a type and its handler, so a new type needs a name here and an entry under the same name
 * in the maps.
 */
#include "apps/stillhunt-sim/extensions.hpp"

#include <fmt/format.h>

#include <type_traits>

#include "apps/stillhunt-sim/script/overloaded.hpp"

namespace sim {
namespace {

// Until and Expect are the commands that carry a condition; the others give null. The pointer
// leads into the command passed in and is valid only as long as that command is. A new command
// with a condition must be added here, or unserved_statements will not check its condition.
const Condition* condition_of(const Command& command) {
  if (const auto* u = std::get_if<Until>(&command)) return &u->condition;
  if (const auto* e = std::get_if<Expect>(&command)) return &e->condition;
  return nullptr;
}

}  // namespace

// The visitor has no catch-all, so adding a type to Command without naming it here does not
// compile. The views point at string literals and never dangle. SetActive is the one type with two
// names, so both activate and deactivate need an entry in the map.
std::string_view command_name(const Command& command) {
  return std::visit(Overloaded{
                        [](const Frames&) { return "frames"; },
                        [](const RunFor&) { return "run"; },
                        [](const Until&) { return "until"; },
                        [](const Expect&) { return "expect"; },
                        [](const Call&) { return "call"; },
                        [](const SetField&) { return "set"; },
                        [](const KeyInput&) { return "key"; },
                        [](const ButtonInput&) { return "button"; },
                        [](const AxisInput&) { return "axis"; },
                        [](const StoreSet&) { return "store"; },
                        [](const AdsControl&) { return "ads"; },
                        [](const Hit&) { return "hit"; },
                        [](const DamagePlayer&) { return "damage"; },
                        [](const PointerInput&) { return "pointer"; },
                        [](const MouseInput&) { return "mouse"; },
                        [](const OrientationSet&) { return "orientation"; },
                        [](const Place&) { return "place"; },
                        [](const SetActive& s) { return s.active ? "activate" : "deactivate"; },
                    },
                    command);
}

// Works as command_name does. ActiveIs gives the same word whichever state it asks for, so one
// handler covers both.
std::string_view condition_name(const Condition& condition) {
  return std::visit(Overloaded{
                        [](const StoreIs&) { return "store"; },
                        [](const ActiveIs&) { return "active"; },
                        [](const TextIs&) { return "text"; },
                        [](const SliderIs&) { return "slider"; },
                        [](const FieldIs&) { return "field"; },
                        [](const Logged&) { return "log"; },
                        [](const NotLogged&) { return "nolog"; },
                        [](const TimescaleIs&) { return "timescale"; },
                        [](const SceneIs&) { return "scene"; },
                        [](const CountIs&) { return "count"; },
                        [](const Near&) { return "near"; },
                        [](const AdIs&) { return "ad"; },
                    },
                    condition);
}

// Leaves setup and autoplay empty; whoever builds on this adds its hooks afterwards.
Extensions builtin_extensions() {
  Extensions extensions;
  add_builtin_commands(extensions);
  add_builtin_conditions(extensions);
  add_view_commands(extensions);
  return extensions;
}

// An empty result means every statement has a handler. Errors come in script order.
std::vector<ScriptError> unserved_statements(const Extensions& extensions, const Script& script) {
  std::vector<ScriptError> errors;
  for (const Statement& s : script.statements) {
    const std::string_view name = command_name(s.command);
    if (!extensions.commands.contains(name)) {
      errors.push_back(
          {s.line, fmt::format("the command {} is not available in this build", name)});
      // The condition of an unserved command is not looked at, which keeps it to one error per
      // statement.
      continue;
    }
    if (const Condition* c = condition_of(s.command)) {
      const std::string_view cname = condition_name(*c);
      if (!extensions.conditions.contains(cname))
        errors.push_back(
            {s.line, fmt::format("the condition {} is not available in this build", cname)});
    }
  }
  return errors;
}

}  // namespace sim
