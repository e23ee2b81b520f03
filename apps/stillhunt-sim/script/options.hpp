#pragma once
// The command line of the headless runner:
//   stillhunt-sim [--data-dir DIR] [--seed N] [--fps N] [--scene N] [--ads PROFILE]
//                 [--transcript FILE] [--record FILE | --replay FILE]
//                 [--autoplay [--levels N] [--autoplay-die] [--autoplay-video WHAT]
//                  [--autoplay-climb L]]
//                 [--max-seconds S] [--quiet] [SCRIPT | -]

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sim {

constexpr int exit_usage = 2;

struct Options {
  std::optional<std::string> data_dir;  // else the platform's default data directory
  std::uint64_t seed = 1;
  int fps = 60;  // fixed frames per unscaled second, 1 to 1000
  int scene = 0;
  std::string ads = "normal";  // the ad network's profile; the network checks the name
  std::optional<std::string> transcript;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  bool autoplay = false;
  std::optional<int> levels;          // only with autoplay; 1 or more
  std::optional<double> max_seconds;  // unscaled; more than 0
  bool quiet = false;
  std::optional<std::string> script;  // a file, or "-" for standard input

  // Only with autoplay: the bot dies in each attempt, and answers the
  // save-life offer with "grant", "fail" or "skip" (unset: it turns it down).
  bool autoplay_die = false;
  std::optional<std::string> autoplay_video;
  // Only with autoplay: the bot wins levels until it has reached this one,
  // then dies at the start of every later attempt (a long run at one level).
  std::optional<int> autoplay_climb;

  bool script_from_stdin() const { return script && *script == "-"; }
  double frame_seconds() const { return 1.0 / fps; }
};

struct OptionsOutcome {
  std::optional<Options> options;  // set when the program should run
  int exit_code = 0;               // when it should not: 0 after --help, 2 for bad usage
  std::string message;             // help text, or the usage error and a hint
};

// args excludes the program name.
OptionsOutcome parse_options(std::span<const std::string> args);
OptionsOutcome parse_options(int argc, const char* const* argv);

}  // namespace sim
