/*
 * Checks the autoplay bot in two ways: how command-line options become a plan or a usage error,
 * and how whole runs in this process end. The option tests are tables fed to parse_options. The
 * run tests use a fixture that gives each test an empty directory and collects the bot's output
 * and the errors in two streams. A test may first run a script to fill the store; the bot then
 * starts on the same data directory, so seed has to come before run.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/stillhunt-sim/ad_commands.hpp"
#include "apps/stillhunt-sim/autoplay.hpp"
#include "apps/stillhunt-sim/runner.hpp"

namespace sim_test {
namespace {

namespace fs = std::filesystem;

// Compares each parsed command line with the plan bot_plan makes of it. With --autoplay alone the
// plan is one attempt, no dying, declined videos and no climb level.
TEST(AutoplayPlan, TakesTheBotOptions) {
  struct Row {
    std::vector<std::string> args;
    int attempts;
    bool die;
    sim::VideoAnswer video;
    // Rows that leave this out expect a plan without a climb level.
    std::optional<int> climb_to = std::nullopt;
  };
  // The last row attaches its value with an equals sign, where the others pass it as a separate
  // argument; both spellings must work.
  const std::vector<Row> rows = {
      {{"--autoplay"}, 1, false, sim::VideoAnswer::decline},
      {{"--autoplay", "--levels", "9", "--autoplay-climb", "3"},
       9,
       false,
       sim::VideoAnswer::decline,
       3},
      {{"--autoplay", "--levels", "4", "--autoplay-die"}, 4, true, sim::VideoAnswer::decline},
      {{"--autoplay", "--autoplay-video", "grant"}, 1, false, sim::VideoAnswer::grant},
      {{"--autoplay", "--autoplay-die", "--autoplay-video", "fail"},
       1,
       true,
       sim::VideoAnswer::fail},
      {{"--autoplay", "--autoplay-video=skip"}, 1, false, sim::VideoAnswer::skip},
  };
  for (const Row& r : rows) {
    const auto parsed = sim::parse_options(r.args);
    // Has to be an ASSERT, because the options are dereferenced on the next line.
    ASSERT_TRUE(parsed.options) << parsed.message;
    const sim::BotPlan plan = sim::bot_plan(*parsed.options);
    // The last argument differs in every row, so it is enough to tell which one failed.
    EXPECT_EQ(plan.attempts, r.attempts) << r.args.back();
    EXPECT_EQ(plan.die, r.die) << r.args.back();
    EXPECT_EQ(plan.video, r.video) << r.args.back();
    EXPECT_EQ(plan.climb_to, r.climb_to) << r.args.back();
  }
}

TEST(AutoplayPlan, BotOptionsNeedAutoplayAndAKnownAnswer) {
  struct Row {
    std::vector<std::string> args;
    std::string says;
  };
  // The first three rows lack --autoplay itself. The others have it but give a climb level of 0,
  // an unknown answer or no answer at all.
  const std::vector<Row> rows = {
      {{"--autoplay-die"}, "requires --autoplay"},
      {{"--autoplay-video", "grant"}, "requires --autoplay"},
      {{"--autoplay-climb", "3"}, "requires --autoplay"},
      {{"--autoplay", "--autoplay-climb", "0"}, "--autoplay-climb"},
      {{"--autoplay", "--autoplay-video", "maybe"}, "maybe"},
      {{"--autoplay", "--autoplay-video"}, "--autoplay-video"},
  };
  for (const Row& r : rows) {
    const auto parsed = sim::parse_options(r.args);
    EXPECT_FALSE(parsed.options) << r.args.back();
    EXPECT_EQ(parsed.exit_code, sim::exit_usage) << r.args.back();
    EXPECT_NE(parsed.message.find(r.says), std::string::npos) << parsed.message;
  }
}

// The bot on the game's own scenes, in this process.
class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory;
    // removing it first clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the bot with the given plan and returns the run's status, or -1 when the arguments do not
  // parse. The plan goes straight to the bot without passing through bot_plan, so tests can set
  // fields such as attempt_seconds directly.
  int run(sim::BotPlan plan, std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", (dir_ / "data").string(), "--quiet", "--autoplay"});
    auto parsed = sim::parse_options(args);
    EXPECT_TRUE(parsed.options) << parsed.message;
    // ASSERT macros work only in functions returning void, so a failed parse is reported by the
    // EXPECT above and leaves here before the options are dereferenced.
    if (!parsed.options) return -1;
    // Must be set before the lambda below is made, since it captures the plan by value.
    plan.out = &out_;
    sim::RunSetup setup;
    setup.options = *parsed.options;
    setup.given = sim::given_options(args);
    setup.extensions = sim::game_extensions();
    setup.extensions.autoplay = [plan](sim::Session& s) { return sim::autoplay(s, plan); };
    setup.errors = &errors_;
    return sim::run(std::move(setup));
  }

  // Runs a script on the same data directory first, to give the bot a store to start from.
  void seed(const std::string& script) {
    // The script is written here before any run, so the directory has to be made first.
    fs::create_directories(dir_);
    const fs::path path = dir_ / "seed.sim";
    // The stream is a temporary: the file is flushed and closed at the end of this statement,
    // before the run reads it.
    std::ofstream(path) << script;
    const std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(), "--quiet",
                                           path.string()};
    auto parsed = sim::parse_options(args);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(parsed.options) << parsed.message;
    sim::RunSetup setup;
    setup.options = *parsed.options;
    setup.given = sim::given_options(args);
    setup.extensions = sim::game_extensions();
    setup.errors = &errors_;
    ASSERT_EQ(sim::run(std::move(setup)), 0) << errors_.str();
  }

  fs::path dir_;
  std::ostringstream out_, errors_;
};

TEST_F(AutoplayRun, AnAttemptThatStallsEndsTheRunWithStatusOne) {
  // The intro alone takes 2 s of play before the start button shows, and the
  // animals come 5 s after it.
  sim::BotPlan plan;
  // 4 s lies past the 2 s intro but short of the animals, which come at 7 s (2 + 5) at the
  // earliest, so no kill is possible.
  plan.attempt_seconds = 4.0;
  EXPECT_EQ(run(plan, {"--scene", "1"}), 1);
  // The stall is reported on the error stream alone.
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(errors_.str().find("autoplay: attempt 1 went 4 s of simulated time without a kill "
                               "(hunting)"),
            std::string::npos)
      << errors_.str();
}

// The level to play is one more than the stored index: at the limit it stays at the limit.
// The bot starts hunting at that level (its goal out of reach in the time given) with no
// overflow on the way.
TEST_F(AutoplayRun, AStoredLevelAtTheIntegerLimitIsPlayed) {
  // 2147483647 is the largest signed 32-bit value, so a plain add of one would overflow.
  seed("store set Level 2147483647\nstore set privacypolicy 1\n");
  sim::BotPlan plan;
  plan.attempt_seconds = 12.0;
  // Status 1 is the wanted result here too: the message below shows that the run got as far as
  // hunting and only then ran out of time.
  EXPECT_EQ(run(plan, {}), 1);
  EXPECT_NE(errors_.str().find("autoplay: attempt 1 went 12 s of simulated time without a kill "
                               "(hunting)"),
            std::string::npos)
      << errors_.str();
}

}  // namespace
}  // namespace sim_test
