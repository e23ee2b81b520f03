/*
 * Checks parse_options from both of its entry forms: a plain vector of arguments, and argc with
 * argv. A good command line yields options; help and usage errors yield none, and differ in exit
 * code and message. The tests cover the defaults, a line that sets nearly everything, the script
 * argument, a table of refused lines and the help text.
 */
#include "apps/stillhunt-sim/script/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sim {
namespace {

TEST(Options, DefaultsWithNoArguments) {
  // The explicit vector type selects the form that expects no program name in front.
  const OptionsOutcome outcome = parse_options(std::vector<std::string>{});
  ASSERT_TRUE(outcome.options) << outcome.message;
  const Options& o = *outcome.options;
  EXPECT_FALSE(o.data_dir);
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.fps, 60);
  EXPECT_EQ(o.scene, 0);
  EXPECT_EQ(o.ads, "normal");
  // Each of these tests false while unset, so one check covers them all, though a failure does not
  // say which one was set.
  EXPECT_FALSE(o.transcript || o.record || o.replay || o.levels || o.max_seconds || o.script);
  EXPECT_FALSE(o.autoplay || o.quiet);
}

TEST(Options, ReadsEveryOption) {
  // --replay is left out because it cannot be combined with --record, and --levels is allowed only
  // because --autoplay is there. The seed is 2^64 - 1, the largest unsigned 64-bit value, which
  // must survive parsing without loss.
  const std::vector<std::string> args = {"--data-dir",
                                         "/tmp/d",
                                         "--seed",
                                         "18446744073709551615",
                                         "--fps",
                                         "30",
                                         "--scene",
                                         "1",
                                         "--ads",
                                         "flaky",
                                         "--transcript",
                                         "t.jsonl",
                                         "--record",
                                         "in.rec",
                                         "--autoplay",
                                         "--levels",
                                         "3",
                                         "--max-seconds",
                                         "12.5",
                                         "--quiet",
                                         "level.script"};
  const OptionsOutcome outcome = parse_options(args);
  ASSERT_TRUE(outcome.options) << outcome.message;
  const Options& o = *outcome.options;
  EXPECT_EQ(o.data_dir, "/tmp/d");
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.fps, 30);
  // At 30 frames per second a frame lasts 1/30 s, about 0.0333.
  EXPECT_DOUBLE_EQ(o.frame_seconds(), 1.0 / 30);
  EXPECT_EQ(o.scene, 1);
  EXPECT_EQ(o.ads, "flaky");
  EXPECT_EQ(o.transcript, "t.jsonl");
  EXPECT_EQ(o.record, "in.rec");
  EXPECT_FALSE(o.replay);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.levels, 3);
  // 12.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(o.max_seconds, 12.5);
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.script, "level.script");
  EXPECT_FALSE(o.script_from_stdin());
}

TEST(Options, DashReadsTheScriptFromStandardInput) {
  // r is the value of --replay, which leaves the lone dash as the script argument and not as an
  // option.
  const OptionsOutcome outcome = parse_options(std::vector<std::string>{"--replay", "r", "-"});
  ASSERT_TRUE(outcome.options) << outcome.message;
  EXPECT_EQ(outcome.options->replay, "r");
  EXPECT_TRUE(outcome.options->script_from_stdin());
}

TEST(Options, ArgvFormSkipsTheProgramName) {
  const char* argv[] = {"stillhunt-sim", "--seed", "7", "s.txt"};
  // The count of 4 includes the program name, so the options begin at the second entry.
  const OptionsOutcome outcome = parse_options(4, argv);
  ASSERT_TRUE(outcome.options) << outcome.message;
  EXPECT_EQ(outcome.options->seed, 7u);
  EXPECT_EQ(outcome.options->script, "s.txt");
}

TEST(Options, UsageErrorsExitWithTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // The seed 18446744073709551616 is 2^64, one more than the largest accepted. inf and nan are
  // refused with the same message as 0, although common number parsers read them. --transcript
  // stands last and so has no value, and a second script is refused by name.
  const std::vector<Case> cases = {
      {{"--record", "a", "--replay", "b"}, "excludes"},
      {{"--levels", "2"}, "requires --autoplay"},
      {{"--autoplay", "--levels", "0"}, "--levels"},
      {{"--fps", "0"}, "--fps"},
      {{"--fps", "5000"}, "--fps"},
      {{"--fps", "sixty"}, "--fps"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "x"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--scene", "-1"}, "--scene"},
      {{"--max-seconds", "0"}, "expected a number of seconds above 0"},
      {{"--max-seconds", "inf"}, "expected a number of seconds above 0"},
      {{"--max-seconds", "nan"}, "expected a number of seconds above 0"},
      {{"--ads", ""}, "expected a profile name"},
      {{"--transcript"}, "--transcript"},
      {{"--bogus"}, "--bogus"},
      {{"a.script", "b.script"}, "b.script"},
  };
  for (const Case& c : cases) {
    const OptionsOutcome outcome = parse_options(c.args);
    std::string joined;
    // Several cases share their first arguments, so failures print the whole command line.
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_FALSE(outcome.options) << joined;
    EXPECT_EQ(outcome.exit_code, exit_usage) << joined;
    EXPECT_NE(outcome.message.find(c.fragment), std::string::npos)
        << joined << "\n  gave: " << outcome.message;
    // Whatever the cause, a usage error must also point to --help.
    EXPECT_NE(outcome.message.find("--help"), std::string::npos) << joined;
  }
}

// Help returns no options, just as an error does, so the exit code of 0 is what tells the two
// apart.
TEST(Options, HelpListsTheOptionsAndExitsWithZero) {
  const OptionsOutcome outcome = parse_options(std::vector<std::string>{"--help"});
  EXPECT_FALSE(outcome.options);
  EXPECT_EQ(outcome.exit_code, 0);
  for (const char* name :
       {"--data-dir", "--seed", "--fps", "--scene", "--ads", "--transcript", "--record", "--replay",
        "--autoplay", "--levels", "--max-seconds", "--quiet"}) {
    // Only the presence of each name is checked, so the order and layout of the help text can
    // change freely.
    EXPECT_NE(outcome.message.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace sim
