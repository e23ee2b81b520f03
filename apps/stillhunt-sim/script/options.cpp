/*
 * Turns the runner's command line into an OptionsOutcome: either filled Options to run with, or an
 * exit code and a message. parse_options binds CLI11 options straight to the fields of a local
 * Options, so the parse fills the struct and absent options leave their defaults in place.
 * Validators refuse bad values during the parse, and CLI11's parse errors become outcomes here
 * instead of reaching the caller. The argc overload drops the program name and forwards.
 */
#include "apps/stillhunt-sim/script/options.hpp"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace sim {
namespace {

const CLI::Validator finite_positive(
    [](std::string& text) -> std::string {
      double value = 0;
      // The sign test alone is not enough: NaN compares false with <= 0 and infinity is above 0,
      // so isfinite has to refuse both. A validator accepts a value by returning an empty string.
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0) {
        return fmt::format("expected a number of seconds above 0, found \"{}\"", text);
      }
      return {};
    },
    "");

// CLI11 would read "-1" into an unsigned seed by wrapping it around, and
// saturate values past 64 bits; both must be refused, not run.
const CLI::Validator seed_value(
    [](std::string& text) -> std::string {
      std::uint64_t value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars stops at the first character it cannot use, so the comparison with the end
      // refuses "12x": 12 is read, but end points at the "x". 18446744073709551616, one past the
      // largest seed, fails through ec.
      if (text.empty() || text.front() == '-' || ec != std::errc() ||
          end != text.data() + text.size()) {
        return fmt::format("expected a whole number from 0 to {}, found \"{}\"",
                           std::numeric_limits<std::uint64_t>::max(), text);
      }
      return {};
    },
    "");

}  // namespace

OptionsOutcome parse_options(std::span<const std::string> args) {
  Options options;
  CLI::App app{"Runs the game without a window: scripts, autoplay, replays, transcripts.",
               "stillhunt-sim"};
  // Options copy these defaults when they are added, so this has to precede the first add_option
  // for the help to show default values.
  app.option_defaults()->always_capture_default();

  app.add_option("--data-dir", options.data_dir, "Directory of the saved progress store")
      ->type_name("DIR");
  app.add_option("--seed", options.seed, "Seed of the world's random generator")
      ->type_name("N")
      ->check(seed_value);
  app.add_option("--fps", options.fps, "Fixed frames per second of unscaled time")
      ->type_name("N")
      ->check(CLI::Range(1, 1000));
  app.add_option("--scene", options.scene, "Build index of the first scene")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--ads", options.ads, "Behaviour profile of the simulated ad network")
      ->type_name("PROFILE")
      ->check([](const std::string& text) {
        return text.empty() ? std::string("expected a profile name") : std::string();
      });
  app.add_option("--transcript", options.transcript, "Write the JSON-lines transcript here")
      ->type_name("FILE");
  CLI::Option* record =
      app.add_option("--record", options.record, "Record the run's input")->type_name("FILE");
  CLI::Option* replay =
      app.add_option("--replay", options.replay, "Replay recorded input")->type_name("FILE");
  // The exclusion works both ways, so the two options are refused together in either order.
  record->excludes(replay);
  CLI::Option* autoplay = app.add_flag("--autoplay", options.autoplay, "Let the bot play");
  app.add_option("--levels", options.levels, "Levels for the bot to finish")
      ->type_name("N")
      ->check(CLI::Range(1, 1'000'000))
      ->needs(autoplay);
  app.add_flag("--autoplay-die", options.autoplay_die,
               "The bot dies once all kills of an attempt but the last are made")
      ->needs(autoplay);
  app.add_option("--autoplay-climb", options.autoplay_climb,
                 "The bot climbs to this level, then dies at the start of each later attempt")
      ->type_name("L")
      ->check(CLI::Range(1, 1'000'000))
      ->needs(autoplay);
  app.add_option("--autoplay-video", options.autoplay_video,
                 "The bot's answer to the save-life video: grant, fail or skip")
      ->type_name("WHAT")
      ->check(CLI::IsMember({"grant", "fail", "skip"}))
      ->needs(autoplay);
  app.add_option("--max-seconds", options.max_seconds, "Stop after this much unscaled time")
      ->type_name("S")
      ->check(finite_positive);
  app.add_flag("--quiet", options.quiet, "Do not echo the debug log to stderr");
  app.add_option("script", options.script, "Script file, or - for standard input")
      ->type_name("SCRIPT");

  // CLI11 reads a vector of arguments last to first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CallForHelp is itself a ParseError, so its handler must come first; otherwise --help would end
  // as a usage error with exit code 2.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, exit_usage,
            fmt::format("stillhunt-sim: {}\nRun with --help for the options.", error.what())};
  }
  // The app refers to the fields of options, so they are moved out only once parsing is over.
  return {std::move(options), 0, {}};
}

OptionsOutcome parse_options(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list and so the default
  // options.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse_options(args);
}

}  // namespace sim
