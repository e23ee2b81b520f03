// The frame's system phases: each named phase reaches every system once, in a
// fixed order, and a system created while a phase runs (a trigger handler
// asking for one, say) neither upsets the phase nor is lost.

#include <gtest/gtest.h>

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

}  // namespace
