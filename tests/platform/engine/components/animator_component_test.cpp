// The animator component: advanced by the scaled step in the navigation phase, parameters
// through the component, fresh runs for copies.

#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/components/animation_system.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/core/world.hpp"

namespace test {
namespace {

// Each test drives a real world frame by frame and reads the animator back through its component.
// The fixture gives one object an animator on a small two-state graph, and frames() is what moves
// the clock, so values set between calls act on the next frame. Expected times are fractions of
// the 2 s looping clip.
constexpr float kFrame = 1.0f / 60.0f;

// "Loop" (2 s, looping) and "Strike" (1 s, once), reached by the trigger "Go" and left at
// the end of its clip.
std::shared_ptr<const engine::AnimatorController> controller() {
  auto c = std::make_shared<engine::AnimatorController>("test");
  const int go = c->add_trigger("Go");
  // The default of 4 differs from the 0 read without a controller, so the tests can tell the two
  // cases apart.
  c->add_int("Mood", 4);
  const int layer = c->add_layer("base");
  const int loop = c->add_state(layer, "Loop", 2.0f, true);
  const int strike = c->add_state(layer, "Strike", 1.0f, false);
  c->add_transition(layer, {.from = engine::kAnyState,
                            .to = strike,
                            .conditions = {{go, engine::AnimCompare::TriggerSet, 0}}});
  // No condition is needed: exit_time is in clip lengths, so 1.0 means one full pass of the 1 s
  // clip.
  c->add_transition(layer, {.from = strike, .to = loop, .exit_time = 1.0f});
  return c;
}

class AnimatorComponentTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order: the world must come first, then the object, then the
  // component, since the later two are references into it.
  engine::World world{3};
  engine::SceneObject& deer = world.create_object("deer");
  engine::AnimatorComponent& anim = deer.add_component<engine::AnimatorComponent>(controller());

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
};

TEST_F(AnimatorComponentTest, NormalizedTimeFollowsScaledTimeAndSpeed) {
  // 60 frames are 1 s, half of the 2 s clip.
  frames(60);
  EXPECT_NEAR(anim.normalized_time(), 0.5f, 1e-4f);

  world.clock().set_time_scale(0.0f);
  frames(30);
  EXPECT_NEAR(anim.normalized_time(), 0.5f, 1e-4f);

  world.clock().set_time_scale(0.5f);
  anim.speed = 2.0f;
  frames(60);  // half a second of game time at double rate: another half clip
  // Looping does not wrap the value: it reaches 1.0 here and goes on to 1.125 below.
  EXPECT_NEAR(anim.normalized_time(), 1.0f, 1e-4f);

  anim.set_enabled(false);
  frames(30);
  EXPECT_NEAR(anim.normalized_time(), 1.0f, 1e-4f);
  anim.set_enabled(true);
  deer.set_active(false);
  frames(30);
  EXPECT_NEAR(anim.normalized_time(), 1.0f, 1e-4f);
  deer.set_active(true);
  // Scale 0.5 and speed 2 still hold: 0.25 s x 0.5 x 2 = 0.25 s, an eighth of the clip. The frames
  // spent disabled or inactive are not caught up.
  frames(15);
  EXPECT_NEAR(anim.normalized_time(), 1.125f, 1e-4f);
}

TEST_F(AnimatorComponentTest, TriggerSetInAFrameFiresInThatFrame) {
  frames(10);
  anim.set_trigger("Go");
  EXPECT_TRUE(anim.get_trigger("Go"));
  EXPECT_EQ(anim.current_state_name(), "Loop");
  frames(1);
  EXPECT_EQ(anim.current_state_name(), "Strike");
  // Taking the transition uses the trigger up, so it cannot fire again from Strike through the
  // any-state rule.
  EXPECT_FALSE(anim.get_trigger("Go"));
  frames(60);  // the strike's one-second clip has played out
  EXPECT_TRUE(anim.is_current_state("Loop"));

  EXPECT_EQ(anim.get_integer("Mood"), 4);
  anim.set_integer("Mood", 9);
  EXPECT_EQ(anim.get_integer("Mood"), 9);
}

TEST_F(AnimatorComponentTest, CopyStartsFromTheBeginning) {
  anim.set_integer("Mood", 1);
  frames(30);
  engine::SceneObject& copy = world.instantiate(deer, {1, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* copied = copy.get_component<engine::AnimatorComponent>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->controller(), anim.controller());
  // The copy shares the controller but not the parameter values: it reads the default 4, not the 1
  // set on the original.
  EXPECT_EQ(copied->get_integer("Mood"), 4);
  EXPECT_FLOAT_EQ(copied->normalized_time(), 0.0f);
  frames(30);
  // The copy has run 30 frames, 0.5 s of 2 s; the original has run 60.
  EXPECT_NEAR(copied->normalized_time(), 0.25f, 1e-4f);
  EXPECT_NEAR(anim.normalized_time(), 0.5f, 1e-4f);
  EXPECT_EQ(world.system<engine::AnimationSystem>().animator_count(), 2u);
}

TEST_F(AnimatorComponentTest, WithoutControllerEverythingReadsEmpty) {
  anim.set_controller(nullptr);
  // Setting a parameter with no controller is harmless and leaves nothing behind: the read below
  // gives 0, not 3.
  anim.set_integer("Mood", 3);
  anim.set_trigger("Go");
  frames(5);
  EXPECT_EQ(anim.get_integer("Mood"), 0);
  EXPECT_FALSE(anim.get_trigger("Go"));
  EXPECT_EQ(anim.current_state_name(), "");
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.0f);
  EXPECT_FLOAT_EQ(anim.normalized_time(7), 0.0f);  // a layer that does not exist
}

}  // namespace
}  // namespace test
