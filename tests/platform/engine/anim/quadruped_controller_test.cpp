#include "platform/engine/anim/quadruped_controller.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/anim/animator.hpp"

namespace engine {
namespace {

namespace q = quadruped_anim;

// Lengths and fades that are exact in binary, so steps of 1/8 s land on them.
QuadrupedAnimTuning tuning() {
  return {.idle_length = 2.0f,
          .walk_length = 1.0f,
          .run_length = 0.5f,
          .attack_length = 0.75f,
          .gait_blend = 0.25f,
          .attack_blend = 0.0f,
          .death_length = 1.0f,
          .death_blend = 0.125f};
}

void step(Animator& a, int frames, float dt = 0.125f) {
  for (int i = 0; i < frames; ++i) a.update(dt);
}

TEST(QuadrupedControllerTest, AnimStatePicksTheGait) {
  Animator a(make_quadruped_controller(tuning()));
  EXPECT_EQ(a.current_state_name(), q::kIdle);
  struct Case {
    int value;
    const char* state;
    float clip_length;
  };
  const Case cases[] = {{1, q::kWalk, 1.0f}, {2, q::kRun, 0.5f}, {1, q::kWalk, 1.0f},
                        {0, q::kIdle, 2.0f}, {2, q::kRun, 0.5f}, {0, q::kIdle, 2.0f}};
  for (const Case& k : cases) {
    a.set_integer(q::kAnimState, k.value);
    step(a, 1);
    EXPECT_TRUE(a.is_in_transition()) << k.state;
    step(a, 2);  // the 0.25 s fade
    EXPECT_EQ(a.current_state_name(), k.state);
    EXPECT_FALSE(a.is_in_transition());
    // The fade's 0.25 s already count in the new gait.
    EXPECT_FLOAT_EQ(a.normalized_time(), 0.25f / k.clip_length) << k.state;
  }
}

TEST(QuadrupedControllerTest, AttackTriggerStrikesAndReturnsToTheGaitWhenDone) {
  Animator a(make_quadruped_controller(tuning()));
  a.set_integer(q::kAnimState, 2);
  step(a, 3);
  ASSERT_EQ(a.current_state_name(), q::kRun);

  // A strike as the animal's attack routine makes it.
  a.set_integer(q::kAnimState, 3);
  a.set_trigger(q::kAttackTrigger);
  step(a, 1);
  EXPECT_EQ(a.current_state_name(), q::kAttack);
  EXPECT_FALSE(a.get_trigger(q::kAttackTrigger));

  // AnimState 3 holds the strike past its 0.75 s clip.
  step(a, 10);
  EXPECT_EQ(a.current_state_name(), q::kAttack);
  EXPECT_FLOAT_EQ(a.normalized_time(), 1.25f / 0.75f);

  a.set_integer(q::kAnimState, 0);
  step(a, 1);
  EXPECT_EQ(a.next_state(), a.controller().find_state(0, q::kIdle));
  step(a, 2);
  EXPECT_EQ(a.current_state_name(), q::kIdle);
}

TEST(QuadrupedControllerTest, GaitChangeDuringTheStrikeWaitsForItsEnd) {
  Animator a(make_quadruped_controller(tuning()));
  a.set_trigger(q::kAttackTrigger);
  step(a, 1);
  ASSERT_EQ(a.current_state_name(), q::kAttack);
  a.set_integer(q::kAnimState, 1);
  step(a, 5);  // 0.625 s of a 0.75 s strike
  EXPECT_EQ(a.current_state_name(), q::kAttack);
  EXPECT_FALSE(a.is_in_transition());
  step(a, 1);
  EXPECT_EQ(a.next_state(), a.controller().find_state(0, q::kWalk));
  step(a, 2);
  EXPECT_EQ(a.current_state_name(), q::kWalk);
}

TEST(QuadrupedControllerTest, NewTriggerRestartsAStrikeAndAnimStateThreeAloneStrikes) {
  Animator a(make_quadruped_controller(tuning()));
  a.set_trigger(q::kAttackTrigger);
  step(a, 4);
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.375f / 0.75f);
  a.set_trigger(q::kAttackTrigger);
  step(a, 1);
  EXPECT_EQ(a.current_state_name(), q::kAttack);
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.0f);

  Animator b(make_quadruped_controller(tuning()));
  b.set_integer(q::kAnimState, 3);
  step(b, 1);
  EXPECT_EQ(b.current_state_name(), q::kAttack);
}

// "Dead" cuts whatever plays, a fade or a strike too, for the fall, which plays
// once and holds: nothing the agent writes afterwards gets the animal up.
TEST(QuadrupedControllerTest, DeadCutsWhateverPlaysForTheFallWhichHolds) {
  struct Case {
    const char* name;
    int anim_state;
    bool strike;
    int frames;  // before the death
  };
  const Case cases[] = {
      {"standing", 0, false, 4},
      {"running", 2, false, 4},
      {"in the fade to a walk", 1, false, 1},
      {"in mid-strike", 3, true, 3},
      {"as a strike is asked for", 3, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Animator a(make_quadruped_controller(tuning()));
    const int death = a.controller().find_state(0, q::kDeath);
    a.set_integer(q::kAnimState, k.anim_state);
    if (k.strike) a.set_trigger(q::kAttackTrigger);
    step(a, k.frames);
    a.set_integer(q::kDead, 1);
    step(a, 1);
    EXPECT_EQ(a.next_state(), death) << "fading to the fall from " << a.current_state_name();
    step(a, 1);  // the 0.125 s fade
    EXPECT_EQ(a.current_state_name(), q::kDeath);

    for (int v : {0, 1, 2, 3}) {
      a.set_integer(q::kAnimState, v);
      a.set_trigger(q::kAttackTrigger);
      step(a, 4);
      EXPECT_EQ(a.current_state_name(), q::kDeath) << "AnimState " << v;
      EXPECT_FALSE(a.is_in_transition());
    }
    // 2.125 s in a 1 s clip: held at its last pose.
    EXPECT_FLOAT_EQ(a.pose().clip_time, 1.0f);
  }
}

}  // namespace
}  // namespace engine
