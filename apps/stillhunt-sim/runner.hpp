#pragma once
// The headless run from options to exit status: opens the saved store, builds
// the world with the seed, loads the first scene, then runs a script, a replay,
// the autoplay bot, or bare frames up to --max-seconds.
//
// Exit status: 0 when every expectation held; 1 when one failed ("line N:
// expected ..., found ..." on the error stream); 2 for usage and script errors;
// the store's own status when it cannot be opened. A script is checked whole
// before the first frame: syntax, commands and conditions this build serves,
// and the names of classes, fields, operations and keys; every bad line is
// reported, in line order, with status 2.

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/script/options.hpp"
#include "platform/engine/core/class_catalog.hpp"
#include "platform/engine/core/scene_registry.hpp"

namespace sim {

struct RunSetup {
  Options options;
  // Long option names given on the command line ("--seed"), so that a replay
  // can tell a value asked for from a default.
  std::vector<std::string> given;
  // The game's scenes by default; tests give their own.
  std::function<void(engine::SceneRegistry&)> register_scenes;
  // The behaviour classes a script may name; the game's by default. Tests that
  // give their own scenes give their classes too.
  std::function<void(engine::ClassCatalog&)> register_classes;
  Extensions extensions = builtin_extensions();
  std::istream* input = nullptr;   // the script for "-"; standard input when null
  std::ostream* errors = nullptr;  // messages and the echoed log; standard error when null
};

int run(RunSetup setup);

// The long options among the arguments (program name excluded), as "--name".
std::vector<std::string> given_options(std::span<const std::string> args);

}  // namespace sim
