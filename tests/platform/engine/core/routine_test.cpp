/*
 * Steps a World by hand, frame by frame, and checks when coroutine routines start, resume, end and
 * give back their memory. The coroutines of one behaviour write their progress, or a verdict on
 * their own data, into a trace that the tests compare after chosen frames. The fixture runs a
 * zero-length frame first, so the behaviour has been through a frame before a test starts a
 * routine. Starting a routine runs it up to its first wait, so trace entries appear before the
 * next frame is stepped.
 */
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "platform/engine/log/log.hpp"
#include "probe.hpp"

using engine::Routine;
using engine::World;

namespace {

class Runner : public engine::Behaviour {
 public:
  std::vector<std::string> trace;
  engine::Handle<engine::SceneObject> target;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Runner>("Runner").build();
    return info;
  }
  // The name is taken by value so that the coroutine frame owns it: the body reads it again after
  // the wait, when the caller's temporary is gone.
  Routine timed(std::string name, float s) {
    trace.push_back(name + " begin");
    co_await engine::wait_seconds(s);
    trace.push_back(name + " end");
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("frame " + std::to_string(i));
      co_await engine::next_frame();
    }
  }
  Routine outer() {
    trace.push_back("outer begin");
    // start_routine runs inner up to its own wait before outer suspends, so "inner begin" follows
    // "outer begin" within the same call.
    co_await engine::wait_for(start_routine("inner", timed("inner", 0.25f)));
    trace.push_back("outer end");
  }
  // Holds a pattern of its own across waits, and records whether it came back intact.
  Routine holding(int seed, int waits) {
    // The array is used on both sides of a wait, so it has to live in the coroutine frame, which
    // makes that frame large. Seeds are 97 apart and offsets stay below 40, so no two seeds share
    // a value: seed 1 fills 97 to 136, seed 2 fills 194 to 233.
    std::array<int, 40> mine{};
    for (int i = 0; i < 40; ++i) mine[i] = seed * 97 + i;
    for (int k = 0; k < waits; ++k) co_await engine::next_frame();
    bool intact = true;
    for (int i = 0; i < 40; ++i) intact = intact && mine[i] == seed * 97 + i;
    trace.push_back(intact ? "intact" : "overwritten");
  }
  // Names its state for the runner to fetch ahead, at the start and after each wait.
  Routine reading(int id, int rounds) {
    // Kept in the coroutine frame, so the address handed to reads holds across the waits.
    int field = id;
    co_await engine::reads(&field, this);
    for (int i = 0; i < rounds; ++i) {
      trace.push_back(std::to_string(field));
      co_await engine::next_frame();
      co_await engine::reads(&field);
    }
  }
  Routine faulty() {
    trace.push_back("faulty 1");
    co_await engine::next_frame();
    // The test destroys the target before starting this routine, so the access through the handle
    // ends it here and the next entry is not traced.
    target->set_name("x");
    trace.push_back("faulty 2");
  }
};

struct Routines : ::testing::Test {
  World w;
  Runner* r = nullptr;
  void SetUp() override {
    r = &w.create_object("r").add_component<Runner>();
    w.run_frame(0.f);
  }
};

TEST_F(Routines, StartRunsAtOnceToTheFirstWait) {
  r->start_routine("t", r->timed("t", 0.2f));
  EXPECT_EQ(r->trace, (std::vector<std::string>{"t begin"}));
  // Only 0.1 s of the 0.2 s wait has passed, so nothing resumes; the next frame brings the total
  // to 0.25 s.
  w.run_frame(0.1f);
  EXPECT_EQ(r->trace.size(), 1u);
  w.run_frame(0.15f);
  EXPECT_EQ(r->trace.back(), "t end");
  EXPECT_EQ(w.routines().live_count(), 0u);
}

// A long list of frame waiters (longer than the runner looks ahead), some ending, one stopped
// mid-list, new ones taking freed slots: naming state never waits, and every frame resumes the
// waiters in the order they began waiting.
TEST_F(Routines, NamingStateWaitsForNothingAndKeepsTheOrder) {
  const auto ids = [](int from, int to, int step) {
    std::vector<std::string> out;
    for (int i = from; i < to; i += step) out.push_back(std::to_string(i));
    return out;
  };
  for (int i = 0; i < 100; ++i)
    r->start_routine(i == 50 ? "stopped" : "reading", r->reading(i, i % 2 == 0 ? 3 : 1));
  EXPECT_EQ(r->trace, ids(0, 100, 1)) << "each ran at once to its first frame wait";
  r->trace.clear();
  w.run_frame(0.01f);  // the odd ones end
  EXPECT_EQ(r->trace, ids(0, 100, 2));
  r->stop_routine("stopped");
  for (int i = 100; i < 140; ++i) r->start_routine("reading", r->reading(i, 2));
  // The new routines traced their first round while starting; clearing leaves just what the next
  // frame resumes.
  r->trace.clear();
  w.run_frame(0.01f);
  std::vector<std::string> expected = ids(0, 50, 2);
  const std::vector<std::string> rest = ids(52, 100, 2);
  const std::vector<std::string> late = ids(100, 140, 1);
  expected.insert(expected.end(), rest.begin(), rest.end());
  expected.insert(expected.end(), late.begin(), late.end());
  EXPECT_EQ(r->trace, expected);
  // The even ids have spent their third round and the late ones their second, so this resume lets
  // them run off their ends.
  w.run_frame(0.01f);
  EXPECT_EQ(w.routines().live_count(), 0u);
}

TEST_F(Routines, TimedWaitsFreezeAtTimeScaleZeroButFrameWaitsGoOn) {
  r->start_routine("t", r->timed("t", 0.05f));
  r->start_routine("f", r->frames(3));
  w.clock().set_time_scale(0.f);
  // Five frames of 0.1 s would cover the 0.05 s wait many times over, but at scale zero no game
  // time passes. The frame waiter needs just two resumes to reach "frame 2".
  for (int i = 0; i < 5; ++i) w.run_frame(0.1f);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "t end"), 0);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "frame 2"), 1);
}

TEST_F(Routines, WaitingOnAnotherRoutineResumesAfterItEnds) {
  r->start_routine("outer", r->outer());
  EXPECT_EQ(r->trace, (std::vector<std::string>{"outer begin", "inner begin"}));
  w.run_frame(0.2f);
  EXPECT_EQ(r->trace.size(), 2u);
  w.run_frame(0.1f);  // inner ends in this frame's routine phase
  // The extra frame lets outer resume either in the frame where inner ended or in the one after
  // it.
  w.run_frame(0.1f);
  EXPECT_EQ(r->trace,
            (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(Routines, StopByNameLeavesOthersRunning) {
  r->start_routine("a", r->timed("a", 0.1f));
  r->start_routine("b", r->timed("b", 0.1f));
  r->stop_routine("a");
  w.run_frame(0.2f);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "a end"), 0);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "b end"), 1);
}

TEST_F(Routines, DeactivatingTheObjectStopsThemAndInactiveObjectsStartNone) {
  r->start_routine("a", r->timed("a", 0.1f));
  r->scene_object().set_active(false);
  EXPECT_EQ(w.routines().live_count(), 0u);
  // The call to timed creates the coroutine, but its body must not run when the start is refused:
  // "b begin" is absent from the final trace.
  EXPECT_FALSE(r->start_routine("b", r->timed("b", 0.1f)).valid());
  // Stopped means ended, not paused: being active again for 0.2 s, longer than the whole wait,
  // must not bring "a" back.
  r->scene_object().set_active(true);
  w.run_frame(0.2f);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"a begin"}));
}

TEST_F(Routines, MissingReferenceEndsOnlyThatRoutine) {
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  auto& gone = w.create_object("gone");
  r->target = &gone;
  w.destroy(gone);
  w.run_frame(0.f);
  r->start_routine("faulty", r->faulty());
  r->start_routine("f", r->frames(2));
  // In this frame faulty ends at the dead handle while the other routine goes on to "frame 1"; the
  // second frame lets that one finish, leaving none alive.
  w.run_frame(0.1f);
  w.run_frame(0.1f);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "faulty 2"), 0);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "frame 1"), 1);
  EXPECT_EQ(w.routines().live_count(), 0u);
  ASSERT_FALSE(engine::debug_log().captured().empty());
  EXPECT_NE(engine::debug_log().captured().back().find("routine faulty"), std::string::npos);
  engine::debug_log().set_capture(false);
}

TEST_F(Routines, FramesAreReusedFromThePool) {
  r->start_routine("a", r->timed("a", 0.f));
  // The zero wait is over in this frame, so the routine ends and its memory goes back to the pool,
  // where the next line counts it.
  w.run_frame(0.1f);
  const auto cached = engine::routine_pool_cached_bytes();
  EXPECT_GT(cached, 0u);
  // The same coroutine function needs the same frame size, so the memory just freed fits this
  // routine.
  r->start_routine("b", r->timed("b", 0.f));
  EXPECT_LT(engine::routine_pool_cached_bytes(), cached) << "the second frame came from the pool";
}

// Many frames alive at once, more than a pool block holds, started in waves so that frames
// come both from fresh blocks and from ones freed in between: none shares memory with another.
TEST_F(Routines, FramesAliveTogetherNeverOverlap) {
  int started = 0;
  for (int wave = 0; wave < 3; ++wave) {
    for (int i = 0; i < 60; ++i, ++started)
      r->start_routine("h", r->holding(started, 1 + (started % 5)));
    w.run_frame(0.1f);
  }
  // The last wave has had one frame already and its longest routines need five, so six more are
  // enough to finish them all.
  for (int f = 0; f < 6; ++f) w.run_frame(0.1f);
  EXPECT_EQ(w.routines().live_count(), 0u);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "intact"), started);
}

}  // namespace
