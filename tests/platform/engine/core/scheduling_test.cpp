/*
 * Checks calls delayed with invoke: when they fall due in game time, in what order they run, and
 * what cancels or drops them. The fixture attaches its journal to one probe, runs a frame to get
 * the start-up events over and clears the lines, so each test sees only what its own frames cause.
 */
#include <gtest/gtest.h>

#include "probe.hpp"

using engine::World;
using test::Journal;
using test::Probe;

namespace {

struct Fixture : ::testing::Test {
  World w;
  Journal j;
  Probe* p = nullptr;
  void SetUp() override {
    p = &w.create_object("p").add_component<Probe>();
    p->journal = &j;
    // Moved in whole: g++ 12 at -O3 misreads assigning the literal as a -Wrestrict overlap.
    p->tag = std::string("p");
    w.run_frame(0.f);
    j.lines.clear();
  }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(j.lines.begin(), j.lines.end(), line));
  }
};

using Scheduling = Fixture;

TEST_F(Scheduling, RunsAfterTheDelayInGameTime) {
  p->invoke(&Probe::Tick, "Tick", 0.5f);
  // Four frames reach 0.4 s, short of the delay. The fifth must make the call due, although 0.1f
  // is inexact and the sum carries rounding.
  for (int i = 0; i < 4; ++i) w.run_frame(0.1f);
  EXPECT_EQ(count("p:Tick"), 0);
  w.run_frame(0.1f);
  EXPECT_EQ(count("p:Tick"), 1);
  w.run_frame(0.1f);
  EXPECT_EQ(count("p:Tick"), 1) << "runs once";
}

TEST_F(Scheduling, TimeScaleZeroFreezesCallsWhileUpdatesGoOn) {
  p->invoke(&Probe::Tick, "Tick", 0.2f);
  w.clock().set_time_scale(0.f);
  for (int i = 0; i < 30; ++i) w.run_frame(0.1f);
  EXPECT_EQ(count("p:Tick"), 0);
  EXPECT_EQ(count("p:update"), 30);
  w.clock().set_time_scale(1.f);
  // The 30 frozen frames count for nothing, so the delay of 0.2 s is passed only by these two, at
  // 0.25 s.
  w.run_frame(0.1f);
  w.run_frame(0.15f);
  EXPECT_EQ(count("p:Tick"), 1);
}

TEST_F(Scheduling, ZeroDelayRunsAtTheNextProcessingEvenWhenFrozen) {
  w.clock().set_time_scale(0.f);
  p->invoke(&Probe::Tick, "Tick", 0.f);
  w.run_frame(0.1f);
  EXPECT_EQ(count("p:Tick"), 1);
}

TEST_F(Scheduling, DueOrderThenCreationOrder) {
  p->invoke(&Probe::Bump, "Bump", 0.3f);
  p->invoke(&Probe::Tick, "Tick", 0.1f);
  p->invoke(&Probe::Bump, "Bump", 0.1f);
  // One long frame makes all three due together, so the order comes from the due times and not
  // from the frames.
  w.run_frame(0.5f);
  std::vector<std::string> calls;
  for (const auto& l : j.lines)
    if (l == "p:Tick" || l == "p:Bump") calls.push_back(l);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:Tick", "p:Bump", "p:Bump"}));
}

TEST_F(Scheduling, CancelAndPendingByLabel) {
  p->invoke(&Probe::Tick, "Tick", 1.f);
  p->invoke(&Probe::Bump, "Bump", 1.f);
  EXPECT_TRUE(p->is_invoking("Tick"));
  p->cancel_invoke("Tick");
  EXPECT_FALSE(p->is_invoking("Tick"));
  w.run_frame(2.f);
  EXPECT_EQ(count("p:Tick"), 0);
  EXPECT_EQ(count("p:Bump"), 1);
}

TEST_F(Scheduling, CallsOfADestroyedBehaviourAreDropped) {
  p->invoke(&Probe::Tick, "Tick", 0.5f);
  w.destroy(p->scene_object());
  w.run_frame(0.1f);
  // Checked at 0.1 s, before the call would be due: it leaves the queue with its owner instead of
  // being skipped later.
  EXPECT_EQ(w.scheduler().size(), 0u);
  w.run_frame(1.f);
  EXPECT_EQ(count("p:Tick"), 0);
}

TEST_F(Scheduling, ObserverSeesEachCallByName) {
  std::vector<std::string> seen;
  w.observers().call = [&](const engine::SceneObject& g, std::string_view op) {
    seen.push_back(g.name() + "." + std::string(op));
  };
  p->invoke(&Probe::Tick, "Tick", 0.f);
  w.run_frame(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"p.Tick"}));
}

}  // namespace
