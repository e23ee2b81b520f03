/*
 * Runs the simulator through sim::run with command line words and checks the exit status, the
 * error text and the files written. The fixture's run turns options and a script into a RunSetup,
 * registers the test scenes and classes, and gathers the errors of that run. Runs in one test
 * share a data directory, so saved progress passes from one to the next unless the test deletes
 * it. Status 0 is success, 1 a failed run, 2 a script or usage error, and a quit gives its own
 * status.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/stillhunt-sim/runner.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "tests/apps/stillhunt-sim/runner/test_scene.hpp"

namespace sim_test {
namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own, named after the test and the process, so that tests
// running side by side do not meet in it.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           (std::string("runner-") + info->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a script given on standard input; args are options only.
  int run(const std::string& script, std::vector<std::string> args = {},
          sim::Extensions extensions = sim::builtin_extensions()) {
    // The data directory goes first and the dash last, so the test's own options stand between
    // them. An empty script adds no dash, which is how a test asks for a run without a script.
    args.insert(args.begin(), {"--data-dir", (dir_ / "data").string()});
    if (!script.empty()) args.push_back("-");
    auto parsed = sim::parse_options(args);
    EXPECT_TRUE(parsed.options) << parsed.message;
    if (!parsed.options) return -1;
    sim::RunSetup setup;
    setup.options = *parsed.options;
    // The replay test needs this: an option named in args is held against the record, while one
    // left out is taken from it.
    setup.given = sim::given_options(args);
    setup.register_scenes = register_test_scenes;
    setup.register_classes = [](engine::ClassCatalog& c) {
      c.add<sim_test::Probe>();
      c.add<sim_test::Twin>();
    };
    setup.extensions = std::move(extensions);
    std::istringstream in(script);
    // Cleared so that errors() tells of the latest run alone.
    errors_.str("");
    setup.input = &in;
    setup.errors = &errors_;
    return sim::run(std::move(setup));
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& path) {
    // Binary mode keeps the bytes as written, so two transcripts can be compared exactly. A file
    // that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string errors() const { return errors_.str(); }

  fs::path dir_;
  std::ostringstream errors_;
};

TEST_F(RunTest, ExitStatusAndMessageByOutcome) {
  struct Row {
    std::string script;
    int status;
    std::string errors;  // the whole error stream, with --quiet
  };
  const std::vector<Row> rows = {
      {"frames 2\nexpect scene 0\n", 0, ""},
      {"frames 1\nexpect field Probe.count 4\n", 1,
       "line 2: expected field Probe.count 4, found 0\n"},
      {"# two bad lines, both reported\nframes -1\nexpect\n", 2,
       "line 2: frames: expected a frame count\n"
       "line 3: expect: expected a condition\n"},
      {"frames 1\nads fill none\nexpect ad banner hidden\n", 2,
       "line 2: the command ads is not available in this build\n"
       "line 3: the condition ad is not available in this build\n"},
      {"call Probe.Quit 4\nframes 1\nexpect scene 9\n", 4, ""},
      // Names no class has are script errors like the syntax errors, all reported at once.
      {"frames 1\ncall Probe.Bumpp\nframes -1\nexpect field Prob.count 0\nset Probe.nothing 1\n"
       "call Probe.Add\nkey Escap\nuntil active Twin.x within 1\nexpect text \"Root\"/0 \"\"\n"
       "call Twin.x\n",
       2,
       "line 2: call Probe.Bumpp: Probe has no operation Bumpp\n"
       "line 3: frames: expected a frame count\n"
       "line 4: expect field Prob.count 0: no behaviour class is named Prob\n"
       "line 5: set Probe.nothing 1: Probe has no field nothing\n"
       "line 6: call Probe.Add: Add takes one number\n"
       "line 7: key Escap: no key named Escap\n"
       "line 10: call Twin.x: Twin has no operation x\n"},
      {"expect active MenuManger.Panels[6]\n", 2,
       "line 1: expect active MenuManger.Panels[6]: no behaviour class is named MenuManger\n"},
      // A known class with no live behaviour at that moment fails the run instead.
      {"call Probe.Load 1\nframes 2\ncall Probe.Bump\n", 1,
       "line 3: call Probe.Bump: no live Probe"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(run(r.script, {"--quiet"}), r.status) << r.script;
    // Line by line, each expected line the start of the one written.
    std::istringstream want(r.errors), got(errors());
    std::string w, g;
    while (std::getline(want, w)) {
      ASSERT_TRUE(std::getline(got, g)) << r.script << errors();
      EXPECT_TRUE(g.starts_with(w)) << g << "\nshould start with\n" << w;
    }
    EXPECT_FALSE(std::getline(got, g)) << "more errors than expected: " << g;
  }
}

TEST_F(RunTest, UnservedCommandsAndUnknownNamesFailBeforeAnyFrameRuns) {
  // The first script parses but nothing serves hit; the second names an operation Probe lacks.
  // Both follow a store write, which would show as Coins 3 in the next run on the same data
  // directory.
  for (const char* bad : {"hit \"Root\"\n", "call Probe.Bumpp\n"}) {
    EXPECT_EQ(run(std::string("store set Coins 3\nframes 1\n") + bad, {"--quiet"}), 2) << bad;
    // Nothing ran, so nothing was written.
    EXPECT_EQ(run("expect store Coins 0\n", {"--quiet"}), 0) << errors();
  }
}

TEST_F(RunTest, PluggedInCommandsAndConditionsServeTheirWords) {
  sim::Extensions ext = sim::builtin_extensions();
  int hits = 0;
  // ext is copied into both runs, but the captured reference makes the copies count into the same
  // hits.
  ext.commands["hit"] = [&hits](sim::Session&, const sim::Statement& st) {
    hits += std::get<sim::Hit>(st.command).shots;
    return sim::StepOutcome::go_on();
  };
  // The check holds when the condition asks for hidden, and reports showing as what it found in
  // either case. That is why the failure below reads expected showing, found showing.
  ext.conditions["ad"] = [](sim::Session&, const sim::Condition& c) {
    return sim::ConditionCheck{!std::get<sim::AdIs>(c).showing, "showing"};
  };
  EXPECT_EQ(run("hit \"Root\" 3\nexpect ad banner hidden\n", {"--quiet"}, ext), 0) << errors();
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(run("expect ad banner showing\n", {"--quiet"}, ext), 1);
  EXPECT_EQ(errors(), "line 1: expected ad banner showing, found showing\n");
}

TEST_F(RunTest, StoreWritesOutliveTheRun) {
  EXPECT_EQ(run("store set Coins 77\n", {"--quiet"}), 0) << errors();
  EXPECT_EQ(run("expect store Coins 77\n", {"--quiet"}), 0) << errors();
}

TEST_F(RunTest, LogIsEchoedUnlessQuiet) {
  EXPECT_EQ(run("call Probe.Bump\n"), 0);
  EXPECT_EQ(errors(), "bump 1\n");
  EXPECT_EQ(run("call Probe.Bump\n", {"--quiet"}), 0);
  EXPECT_EQ(errors(), "");
}

// The store's start-up report of a damaged file comes before the session: the
// transcript still has it, once, quiet or not; standard error only when not quiet.
TEST_F(RunTest, StoreStartUpReportsReachTheTranscript) {
  for (const bool quiet : {true, false}) {
    SCOPED_TRACE(quiet ? "quiet" : "echoed");
    // The first pass has its damaged file moved aside, so the second needs a fresh directory with
    // a new one.
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the run opens the store.
    std::ofstream(dir_ / "data" / "progress.db") << "not a database\n";
    std::vector<std::string> args = {"--transcript", file("t.jsonl")};
    if (quiet) args.push_back("--quiet");
    EXPECT_EQ(run("frames 1\n", args), 0) << errors();
    const std::string line = "saved progress: " + (dir_ / "data" / "progress.db").string() +
                             " is not an SQLite database; moved aside as ";
    const std::string transcript = read(file("t.jsonl"));
    std::size_t count = 0;
    for (std::size_t at = transcript.find(line); at != std::string::npos;
         at = transcript.find(line, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << transcript;
    EXPECT_EQ(errors().find(line) != std::string::npos, !quiet) << errors();
  }
}

// Half a second at 10 frames a second is 5 frames, hence end 5.
TEST_F(RunTest, WithoutAScriptMaxSecondsIsTheNormalEnd) {
  EXPECT_EQ(run("", {"--max-seconds", "0.5", "--fps", "10", "--record", file("r.rec")}), 0)
      << errors();
  EXPECT_NE(read(file("r.rec")).find("\nend 5\n"), std::string::npos) << read(file("r.rec"));
}

TEST_F(RunTest, UsageErrors) {
  EXPECT_EQ(run(""), 2);
  EXPECT_NE(errors().find("nothing to run"), std::string::npos);
  EXPECT_EQ(run("frames 1\n", {"--scene", "7"}), 2);
  EXPECT_NE(errors().find("--scene 7: this build has no scene"), std::string::npos);
  EXPECT_EQ(run("", {"--autoplay"}), 2);
  EXPECT_NE(errors().find("--autoplay is not available in this build"), std::string::npos);
  // r.rec does not exist in this test's directory, so the clash with the script has to be reported
  // before a failure to read the record.
  EXPECT_EQ(run("frames 1\n", {"--replay", file("r.rec")}), 2);
  EXPECT_NE(errors().find("takes no script"), std::string::npos);
  EXPECT_EQ(run("", {dir_.string()}), 2);
  EXPECT_NE(errors().find("cannot read the script " + dir_.string() + ": it is a directory"),
            std::string::npos);
  EXPECT_EQ(run("", {"--replay", file("none.rec")}), 2);
  EXPECT_NE(errors().find("cannot read the record"), std::string::npos);
  EXPECT_EQ(run("frames 1\n", {"--transcript", file("no/such/dir/t.jsonl")}), 2);
  EXPECT_NE(errors().find("cannot write the transcript"), std::string::npos);
}

// The key tap after two frames lands in frame 3. Later schedules Bump one second on and count is
// set to 10 meanwhile, so run 1.2 reaches a Bump that logs 11. The closing store set comes after
// the last frame and still has to be recorded and replayed.
const char* const kInputScript =
    "frames 2\n"
    "key Escape\n"
    "button Pause\n"
    "axis Horizontal 0.5\n"
    "frames 3\n"
    "call Probe.Later\n"
    "set Probe.count 10\n"
    "store set Coins 9\n"
    "run 1.2\n"
    "call Probe.Load 1\n"
    "frames 2\n"
    "store set Level 2\n";

TEST_F(RunTest, SameScriptAndSeedGiveTheSameTranscript) {
  for (const char* name : {"a.jsonl", "b.jsonl"}) {
    // Coins and Level saved by the first run would otherwise be there when the second starts.
    fs::remove_all(dir_ / "data");
    ASSERT_EQ(run(kInputScript, {"--quiet", "--seed", "5", "--transcript", file(name)}), 0)
        << errors();
  }
  const std::string a = read(file("a.jsonl"));
  EXPECT_EQ(a, read(file("b.jsonl")));
  EXPECT_NE(a.find(R"("event":"log","line":"escape down at 3")"), std::string::npos) << a;
  EXPECT_NE(a.find(R"("event":"log","line":"bump 11")"), std::string::npos) << a;
}

TEST_F(RunTest, ReplayGivesTheRecordedTranscript) {
  ASSERT_EQ(run(kInputScript, {"--quiet", "--seed", "9", "--fps", "30", "--transcript",
                               file("rec.jsonl"), "--record", file("run.rec")}),
            0)
      << errors();
  fs::remove_all(dir_ / "data");
  // No seed or frame rate is given, so both must come from the record.
  ASSERT_EQ(run("", {"--quiet", "--replay", file("run.rec"), "--transcript", file("play.jsonl")}),
            0)
      << errors();
  const std::string recorded = read(file("rec.jsonl"));
  EXPECT_EQ(read(file("play.jsonl")), recorded);
  // The replay repeated the outside changes and the scene load they led to.
  EXPECT_NE(recorded.find(R"("event":"store","key":"Level","value":2)"), std::string::npos);
  EXPECT_NE(recorded.find(R"("event":"scene","index":1)"), std::string::npos);

  // The record fixes the options that shape the run.
  EXPECT_EQ(run("", {"--quiet", "--replay", file("run.rec"), "--seed", "9"}), 0) << errors();
  EXPECT_EQ(run("", {"--quiet", "--replay", file("run.rec"), "--seed", "8"}), 2);
  EXPECT_EQ(errors(), "stillhunt-sim: --seed 8 conflicts with the record's 9\n");
  EXPECT_EQ(run("", {"--quiet", "--replay", file("run.rec"), "--fps=60"}), 2);
}

TEST_F(RunTest, DamagedRecordsAreRefusedWithTheirLine) {
  std::ofstream(file("bad.rec")) << "stillhunt-sim record 1 seed 1 fps 60 scene 0 ads normal\n"
                                 << "4 key Nope down\nend 9\n";
  EXPECT_EQ(run("", {"--quiet", "--replay", file("bad.rec")}), 2);
  EXPECT_EQ(errors(), "stillhunt-sim: record " + file("bad.rec") + ": line 2: no key named Nope\n");
}

}  // namespace
}  // namespace sim_test
