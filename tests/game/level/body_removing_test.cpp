/*
 * Steps a bare world in half-second frames to check that a carcass destroys itself after five
 * seconds of scaled time spent active, no sooner.
 */
#include <gtest/gtest.h>

#include "game/level/body_removing.hpp"
#include "platform/engine/core/world.hpp"

namespace {

// Halves add exactly in binary, so no rounding shifts the five-second edge.
constexpr float kStep = 0.5f;

struct CarcassFixture : ::testing::Test {
  engine::World world;
  engine::Handle<engine::SceneObject> carcass;

  void add_carcass(bool active) {
    engine::SceneObject& g = world.create_object("Carcass");
    g.set_active(active);
    g.add_component<game::bodyRemoving>();
    carcass = &g;
  }
  void run(float seconds) {
    // 4.5 s makes nine frames; a part step would round up to a whole one.
    for (float t = 0.f; t < seconds; t += kStep) world.run_frame(kStep);
  }
};

TEST_F(CarcassFixture, GoesFiveSecondsOfScaledTimeAfterItIsEnabled) {
  add_carcass(true);
  run(4.5f);
  EXPECT_TRUE(carcass.alive());
  run(0.5f);
  EXPECT_FALSE(carcass.alive());
}

TEST_F(CarcassFixture, TimeAtScaleZeroDoesNotCount) {
  add_carcass(true);
  run(2.f);
  world.clock().set_time_scale(0.f);
  run(30.f);
  EXPECT_TRUE(carcass.alive());
  world.clock().set_time_scale(1.f);
  // Four frames before the pause and five now make 4.5 s.
  run(2.5f);
  EXPECT_TRUE(carcass.alive());
  run(0.5f);
  EXPECT_FALSE(carcass.alive());
}

TEST_F(CarcassFixture, ATemplateWaitsUntilItIsActivated) {
  add_carcass(false);
  run(10.f);
  ASSERT_TRUE(carcass.alive());
  // The five seconds start here, not at creation.
  carcass->set_active(true);
  run(4.5f);
  EXPECT_TRUE(carcass.alive());
  run(0.5f);
  EXPECT_FALSE(carcass.alive());
}

}  // namespace
