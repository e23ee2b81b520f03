// stillhunt-sim: the game without a window, for scripts, replays and the bot.

#include <iostream>
#include <string>
#include <vector>

#include "apps/stillhunt-sim/ad_commands.hpp"
#include "apps/stillhunt-sim/autoplay.hpp"
#include "apps/stillhunt-sim/runner.hpp"
#include "apps/stillhunt-sim/script/options.hpp"
#include "platform/engine/core/heap_pages.hpp"

int main(int argc, char** argv) {
  // Before the heap grows: the level's objects then lie in large pages (see heap_pages.hpp).
  engine::use_large_heap_pages();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  sim::OptionsOutcome parsed = sim::parse_options(args);
  if (!parsed.options) {
    (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.message << '\n';
    return parsed.exit_code;
  }
  sim::RunSetup setup;
  setup.options = std::move(*parsed.options);
  setup.given = sim::given_options(args);
  setup.extensions = sim::game_extensions();
  sim::add_autoplay(setup.extensions, setup.options);
  return sim::run(std::move(setup));
}
