// The frame's system phases: each named phase reaches every system once, in a
// fixed order, and a system created while a phase runs (a trigger handler
// asking for one, say) neither upsets the phase nor is lost. Timed, each phase's
// time lands in its own entry.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/core/world.hpp"
#include "platform/engine/core/world_system.hpp"

namespace {

std::vector<std::string> trace;

template <int N>
struct Extra final : engine::WorldSystem {
  explicit Extra(engine::World&) {}
};

struct Recorder final : engine::WorldSystem {
  explicit Recorder(engine::World& w) : world(w) {}
  engine::World& world;
  void physics_phase() override {
    trace.push_back("physics");
    // Enough new systems to move the world's list of them.
    world.system<Extra<0>>();
    world.system<Extra<1>>();
    world.system<Extra<2>>();
    world.system<Extra<3>>();
    world.system<Extra<4>>();
    world.system<Extra<5>>();
    world.system<Extra<6>>();
    world.system<Extra<7>>();
  }
  void navigation_phase() override { trace.push_back("navigation"); }
  void animation_phase() override { trace.push_back("animation"); }
  void audio_phase() override { trace.push_back("audio"); }
};

TEST(Phases, EachSystemPhaseRunsOnceInOrderAndSurvivesNewSystems) {
  trace.clear();
  engine::World world;
  world.system<Recorder>();
  world.run_frame(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"physics", "navigation", "animation", "audio"}));
  EXPECT_NE(world.find_system<Extra<7>>(), nullptr);
  world.run_frame(0.1f);
  EXPECT_EQ(trace.size(), 8u);
}

// Busy for `ms` of wall time.
void spin_for(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

struct SlowAnimation final : engine::WorldSystem {
  explicit SlowAnimation(engine::World&) {}
  void animation_phase() override { spin_for(20.0); }
};

TEST(Phases, TimedFramesPutEachPhasesTimeInItsOwnEntry) {
  engine::World world;
  world.system<SlowAnimation>();
  engine::PhaseTimes times;
  world.run_frame(0.1f);  // not timed
  world.time_phases(&times);
  world.run_frame(0.1f);
  world.run_frame(0.1f);
  world.time_phases(nullptr);
  world.run_frame(0.1f);  // nor this one
  EXPECT_EQ(times.frames, 2u);
  using P = engine::PhaseTimes;
  // Two frames of at least 20 ms each in the animation phase; the rest of the frame does
  // next to nothing, so the slow phase outweighs all the others together.
  EXPECT_GE(times.ms[P::animation], 40.0);
  double others = 0.0;
  for (std::size_t p = 0; p < P::kCount; ++p)
    if (p != P::animation) others += times.ms[p];
  EXPECT_LT(others, times.ms[P::animation]);
  EXPECT_GE(times.mean_ms(P::animation), 20.0);
}

}  // namespace
