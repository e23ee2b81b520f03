/*
 * Runs script lines against a live session and checks their effects: frames passed, input seen by
 * the probe, calls, stored values, transcript events, and the status and message when a line ends
 * the run. exec_ok is used for lines that should succeed, exec where the test reads the outcome.
 * Lines within a test act on one session, so later frame numbers build on the earlier commands.
 */
#include <gtest/gtest.h>

#include "tests/apps/stillhunt-sim/runner/session_fixture.hpp"

namespace sim_test {
namespace {

using Frames = std::vector<std::uint64_t>;

// Adds nothing to the base and only gives these tests a group name. GoogleTest builds a new
// fixture object for each test, so no count or held key carries over.
class CommandTest : public SessionTest {};

TEST_F(CommandTest, FramesAndRunCountFixedSteps) {
  exec_ok("frames 3");
  EXPECT_EQ(session_->frame(), 3u);
  exec_ok("run 0.5");  // 30 frames of 1/60 s
  EXPECT_EQ(session_->frame(), 33u);
  exec_ok("run 0.01");  // less than a frame still runs one
  EXPECT_EQ(session_->frame(), 34u);
  exec_ok("run 0");
  EXPECT_EQ(session_->frame(), 34u);
  // Compared with a tolerance, because a sum of 34 steps of 1/60 s is not exact in floating point.
  EXPECT_NEAR(session_->world().clock().unscaled_time(), 34.0 / 60.0, 1e-5);
}

// Input commands run no frame themselves. After two frames both taps wait for frame 3, go down
// there together and come up in frame 4. The lists are compared whole, so a repeat in frame 5 or 6
// would fail.
TEST_F(CommandTest, TapsGoDownInTheNextFrameAndUpInTheOneAfter) {
  exec_ok("frames 2");
  exec_ok("key Escape");
  exec_ok("button Pause");
  exec_ok("frames 4");
  EXPECT_EQ(probe().escape_down, Frames{3});
  EXPECT_EQ(probe().escape_up, Frames{4});
  EXPECT_EQ(probe().pause_down, Frames{3});
  EXPECT_EQ(probe().pause_up, Frames{4});
}

// A held key reports down only in frame 1, although it stays held through frame 3. The axis is
// read in every frame, giving 0.75 three times and then -1 after the change.
TEST_F(CommandTest, HeldPressesAndAxesLastUntilChanged) {
  exec_ok("key Escape down");
  exec_ok("axis Horizontal 0.75");
  exec_ok("frames 3");
  exec_ok("key Escape up");
  exec_ok("axis Horizontal -1");
  exec_ok("frames 1");
  EXPECT_EQ(probe().escape_down, Frames{1});
  EXPECT_EQ(probe().escape_up, Frames{4});
  // Exact comparison works here because 0.75 and -1 have exact float values.
  EXPECT_EQ(probe().horizontal, (std::vector<float>{0.75f, 0.75f, 0.75f, -1.f}));
}

TEST_F(CommandTest, CallReachesTheOperationAndShowsInTheTranscript) {
  exec_ok("call Probe.Add 5");
  exec_ok("call Probe.Bump");
  EXPECT_EQ(probe().count, 6);
  // Raw strings keep the JSON quotes readable, and searching for a part lets an event carry
  // further members before or after it.
  const std::string t = transcript();
  EXPECT_NE(t.find(R"("event":"call","object":"Root","operation":"Add")"), std::string::npos) << t;
  EXPECT_NE(t.find(R"("event":"log","line":"bump 6")"), std::string::npos) << t;
}

// The call is due after 1 s, which is 60 frames. At 57 frames the count must still be 0, and three
// more bring it to 1. A scene load waits as well: right after the call the scene is still 0, and
// the next frame makes it 1.
TEST_F(CommandTest, ScheduledCallsAndSceneLoadsRunInLaterFrames) {
  exec_ok("call Probe.Later");
  exec_ok("run 0.95");  // 57 frames
  EXPECT_EQ(probe().count, 0);
  exec_ok("frames 3");
  EXPECT_EQ(probe().count, 1);
  exec_ok("call Probe.Load 1");
  EXPECT_EQ(session_->world().current_scene(), 0);
  exec_ok("frames 1");
  EXPECT_EQ(session_->world().current_scene(), 1);
  EXPECT_NE(transcript().find(R"("event":"scene","index":1)"), std::string::npos);
}

// Status 2 marks a script that can never work, such as an unknown operation, field or key, or a
// wrong argument. Status 1 marks a state of the world, such as no live object or two where one is
// needed.
TEST_F(CommandTest, CallAndSetRefuseWhatDoesNotFit) {
  struct Row {
    const char* line;
    int status;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"call Probe.Nope", 2, "line 7: call Probe.Nope: Probe has no operation Nope"},
      {"call Probe.Add", 2, "line 7: call Probe.Add: Add takes one number"},
      {"call Probe.Bump 3", 2, "line 7: call Probe.Bump: Bump takes no argument"},
      {"call Missing.Bump", 1, "line 7: call Missing.Bump: no live Missing"},
      {"call Twin.Bump", 1, "line 7: call Twin.Bump: 2 live Twin, not one"},
      {"set Probe.nope 1", 2, "line 7: set Probe.nope: Probe has no field nope"},
      {"set Probe.count \"ten\"", 2,
       "line 7: set Probe.count: the field holds 0, which \"ten\" cannot set"},
      {"set Probe.items 1", 2,
       "line 7: set Probe.items: the field holds [\"Panel\", \"Label\"], which 1 cannot set"},
      {"set Twin.x 1", 1, "line 7: set Twin.x: 2 live Twin, not one"},
      {"key NoSuchKey", 2, "line 7: no key named NoSuchKey"},
  };
  for (const Row& r : rows) {
    const sim::StepOutcome o = exec(r.line);
    EXPECT_TRUE(o.ended) << r.line;
    EXPECT_EQ(o.status, r.status) << r.line;
    EXPECT_EQ(o.message, r.message) << r.line;
  }
  // None of the refused lines may have changed anything, so a check that came after the call or
  // the write would show up here.
  EXPECT_EQ(probe().count, 0);
}

TEST_F(CommandTest, SetWritesNumbersFlagsAndTexts) {
  exec_ok("set Probe.count 12");
  exec_ok("set Probe.speed 0.25");
  exec_ok("set Probe.flag true");
  exec_ok("set Probe.label \"two words\"");
  EXPECT_EQ(probe().count, 12);
  EXPECT_FLOAT_EQ(probe().speed, 0.25f);
  EXPECT_TRUE(probe().flag);
  EXPECT_EQ(probe().label, "two words");
}

TEST_F(CommandTest, StoreSetWritesThroughTheWorldsStore) {
  exec_ok("store set Coins 500");
  // The 0 is the fallback for a missing key, so reading 500 proves the value was really stored.
  EXPECT_EQ(store_.get_int("Coins", 0), 500);
  EXPECT_NE(transcript().find(R"("event":"store","key":"Coins","value":500)"), std::string::npos);
}

// The bound counts from the start of its own command: 0.5 s from frame 60 is 30 more frames, so
// the failure comes at frame 90. The value found is the one at the end of the wait.
TEST_F(CommandTest, UntilStopsAtTheFirstFrameThatHoldsOrFailsAtItsBound) {
  exec_ok("until scene 0");  // holds already: no frame runs
  EXPECT_EQ(session_->frame(), 0u);
  exec_ok("call Probe.Later");
  exec_ok("until field Probe.count 1 within 2");
  EXPECT_EQ(session_->frame(), 60u);  // the call is due at 1 s of game time
  const sim::StepOutcome o = exec("until field Probe.count 2 within 0.5");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.message, "line 7: expected field Probe.count 2 within 0.5 s, found 1");
  EXPECT_EQ(session_->frame(), 90u);
}

TEST_F(CommandTest, ExpectNamesWhatItFound) {
  const sim::StepOutcome o = exec("expect text \"Label\" \"Bye\"");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.message, "line 7: expected text \"Label\" \"Bye\", found \"Hello\"");
}

// The call itself succeeds, and the quit is noticed by the next command, before it runs a frame.
// That is why the count stays 0 and the outcome carries the 3 given to Quit.
TEST_F(CommandTest, AQuitEndsTheRunWithItsStatus) {
  exec_ok("call Probe.Quit 3");
  const sim::StepOutcome o = exec("frames 10");
  EXPECT_TRUE(o.ended);
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(session_->frame(), 0u);
}

TEST_F(CommandTest, CommandsWithoutAHandlerAreScriptErrors) {
  // Handlers are looked up by command name when a line runs, so removing the entry is enough to
  // make a line that parses well fail with status 2.
  extensions_.commands.erase("frames");
  const sim::StepOutcome o = exec("frames 1");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.message, "line 7: the command frames is not available in this build");
}

class BoundedTest : public SessionTest {
 protected:
  // The 10 is the number of frames per second and 0.5 the bound in seconds, so the whole run has
  // room for five frames.
  BoundedTest() : SessionTest(sim::SessionConfig{1, 10, 0.5}) {}
};

// The bound adds up over commands: three frames and then 0.2 s, which is two more, make exactly
// 0.5 s. Reaching it is still a success; the next command fails without running a sixth frame.
TEST_F(BoundedTest, MaxSecondsBoundsTheWholeRun) {
  exec_ok("frames 3");
  exec_ok("run 0.2");
  const sim::StepOutcome o = exec("frames 1");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.message, "line 7: the run reached --max-seconds 0.5 first");
  EXPECT_EQ(session_->frame(), 5u);
}

}  // namespace
}  // namespace sim_test
