#include "platform/engine/anim/animator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/log/log.hpp"

namespace engine {
namespace {

// Two looping states and a one-shot: Stand (1 s) <-> Move (2 s) on the int "Speed";
// any state -> Leap (0.5 s, once) on the trigger "Jump"; Leap -> Stand when its clip ends.
struct Fixture {
  std::shared_ptr<AnimatorController> c = std::make_shared<AnimatorController>("fixture");
  int speed = c->add_int("Speed", 0);
  int jump = c->add_trigger("Jump");
  int layer = c->add_layer("Base");
  int stand = c->add_state(layer, "Stand", 1.0f, true);
  int move = c->add_state(layer, "Move", 2.0f, true);
  int leap = c->add_state(layer, "Leap", 0.5f, false);

  Fixture(float blend = 0.0f) {
    c->add_transition(layer, {.from = stand,
                              .to = move,
                              .duration = blend,
                              .conditions = {{speed, AnimCompare::Greater, 2}}});
    c->add_transition(layer, {.from = move,
                              .to = stand,
                              .duration = blend,
                              .conditions = {{speed, AnimCompare::Less, 1}}});
    c->add_transition(
        layer, {.from = kAnyState, .to = leap, .conditions = {{jump, AnimCompare::TriggerSet, 0}}});
    c->add_transition(layer, {.from = leap, .to = stand, .exit_time = 1.0f});
  }
};

TEST(AnimatorTest, IntComparisonsDecideTheTransition) {
  struct Case {
    AnimCompare compare;
    int threshold;
    int value;
    bool fires;
  };
  const Case cases[] = {
      {AnimCompare::Equals, 3, 3, true},    {AnimCompare::Equals, 3, 4, false},
      {AnimCompare::NotEquals, 3, 4, true}, {AnimCompare::NotEquals, 3, 3, false},
      {AnimCompare::Greater, 3, 4, true},   {AnimCompare::Greater, 3, 3, false},
      {AnimCompare::Less, 3, 2, true},      {AnimCompare::Less, 3, 3, false},
      {AnimCompare::Less, 0, -1, true},     {AnimCompare::Greater, -2, -1, true},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    const int p = c->add_int("P", 0);
    const int layer = c->add_layer("Base");
    const int a = c->add_state(layer, "A", 1.0f, true);
    const int b = c->add_state(layer, "B", 1.0f, true);
    c->add_transition(layer, {.from = a, .to = b, .conditions = {{p, k.compare, k.threshold}}});
    Animator anim(c);
    anim.set_integer("P", k.value);
    anim.update(0.1f);
    EXPECT_EQ(anim.current_state(), k.fires ? b : a)
        << "compare " << static_cast<int>(k.compare) << " threshold " << k.threshold << " value "
        << k.value;
    EXPECT_EQ(anim.get_integer("P"), k.value);
  }
}

TEST(AnimatorTest, AllConditionsOfATransitionMustHold) {
  auto c = std::make_shared<AnimatorController>();
  const int x = c->add_int("X", 0);
  const int y = c->add_int("Y", 0);
  const int layer = c->add_layer("Base");
  const int a = c->add_state(layer, "A", 1.0f, true);
  const int b = c->add_state(layer, "B", 1.0f, true);
  c->add_transition(layer,
                    {.from = a,
                     .to = b,
                     .conditions = {{x, AnimCompare::Equals, 1}, {y, AnimCompare::Equals, 1}}});
  Animator anim(c);
  anim.set_integer("X", 1);
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), a);
  anim.set_integer("Y", 1);
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), b);
}

TEST(AnimatorTest, IntTransitionsGoBothWays) {
  Fixture f;
  Animator anim(f.c);
  EXPECT_EQ(anim.current_state_name(), "Stand");
  anim.set_integer("Speed", 3);
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state_name(), "Move");
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.0f);  // a new state starts from its beginning
  anim.set_integer("Speed", 2);                   // between the thresholds: stays
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state_name(), "Move");
  anim.set_integer("Speed", 0);
  anim.update(0.1f);
  EXPECT_TRUE(anim.is_current_state("Stand"));
}

TEST(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  Fixture f;
  Animator anim(f.c);
  anim.set_trigger("Jump");
  EXPECT_TRUE(anim.get_trigger("Jump"));
  anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.leap);
  EXPECT_FALSE(anim.get_trigger("Jump"));

  // Leap ends after 0.5 s, goes back to Stand, and does not leap again.
  for (int i = 0; i < 4; ++i) anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.stand);
  for (int i = 0; i < 8; ++i) anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.stand);
}

TEST(AnimatorTest, TriggerWaitsUntilATransitionCanUseIt) {
  Fixture f;
  Animator anim(f.c);
  anim.set_trigger("Jump");
  anim.update(0.125f);
  ASSERT_EQ(anim.current_state(), f.leap);

  // Leap may not restart itself, so a trigger set during it stays set ...
  anim.set_trigger("Jump");
  anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.leap);
  EXPECT_TRUE(anim.get_trigger("Jump"));
  // ... and fires as soon as Leap has handed over to Stand.
  for (int i = 0; i < 3; ++i) anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.stand);
  anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.leap);
  EXPECT_FALSE(anim.get_trigger("Jump"));
}

TEST(AnimatorTest, ResetTriggerCancelsIt) {
  Fixture f;
  Animator anim(f.c);
  anim.set_trigger("Jump");
  anim.reset_trigger("Jump");
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), f.stand);
}

TEST(AnimatorTest, NormalizedTimeCountsLoopsAndRunsPastTheEndOfAOneShot) {
  Fixture f;
  // Leap without a way out, to watch a one-shot outlast its clip.
  auto c = std::make_shared<AnimatorController>("no exit");
  const int layer = c->add_layer("Base");
  c->add_state(layer, "Once", 0.5f, false);
  Animator once(c);
  Animator looping(f.c);
  const float expected_loop[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
  for (float e : expected_loop) {
    looping.update(0.25f);
    once.update(0.25f);
    EXPECT_FLOAT_EQ(looping.normalized_time(), e);
    EXPECT_FLOAT_EQ(once.normalized_time(), 2.0f * e);
  }
  EXPECT_EQ(looping.current_state(), f.stand);
  // The drawing time wraps for a loop and holds the last frame for a one-shot.
  EXPECT_FLOAT_EQ(looping.pose().clip_time, 0.5f);
  EXPECT_FLOAT_EQ(once.pose().clip_time, 0.5f);
}

TEST(AnimatorTest, ZeroStepIsAFrozenFrame) {
  Fixture f;
  Animator anim(f.c);
  anim.update(0.25f);
  anim.set_trigger("Jump");
  anim.set_integer("Speed", 5);
  for (int i = 0; i < 3; ++i) anim.update(0.0f);
  EXPECT_EQ(anim.current_state(), f.stand);
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.25f);
  EXPECT_TRUE(anim.get_trigger("Jump"));
  anim.update(0.25f);
  EXPECT_EQ(anim.current_state(), f.leap);  // any-state transitions come first
}

TEST(AnimatorTest, CrossFadeKeepsTheOldStateCurrentUntilItEnds) {
  Fixture f(0.375f);
  Animator anim(f.c);
  anim.set_integer("Speed", 3);
  anim.update(0.125f);
  EXPECT_EQ(anim.current_state(), f.stand);
  EXPECT_TRUE(anim.is_in_transition());
  EXPECT_EQ(anim.next_state(), f.move);

  // Conditions are not looked at during a fade: going back and jumping both wait.
  anim.set_integer("Speed", 0);
  anim.set_trigger("Jump");
  anim.update(0.25f);
  const AnimLayerPose mid = anim.pose();
  EXPECT_EQ(mid.state, f.stand);
  EXPECT_EQ(mid.next_state, f.move);
  EXPECT_FLOAT_EQ(mid.blend, 0.25f / 0.375f);
  EXPECT_FLOAT_EQ(mid.normalized_time, 0.375f);             // Stand, 1 s clip
  EXPECT_FLOAT_EQ(mid.next_normalized_time, 0.25f / 2.0f);  // Move, 2 s clip

  // The fade ends and the waiting trigger is taken on that same update.
  anim.update(0.125f);
  EXPECT_FALSE(anim.is_in_transition());
  EXPECT_EQ(anim.current_state(), f.leap);
  EXPECT_FALSE(anim.get_trigger("Jump"));
}

// An interrupting any-state transition cuts a fade short, leaving from the
// state that shows more; one already fading to its state is not restarted.
TEST(AnimatorTest, InterruptingTransitionCutsAFadeFromTheStateThatShowsMore) {
  struct Case {
    int fade_updates;  // of 0.125 s, into the 0.375 s fade Stand -> Move
    const char* leaves;
  };
  for (const Case k : {Case{1, "Stand"}, Case{2, "Move"}}) {
    SCOPED_TRACE(k.leaves);
    Fixture f(0.375f);
    const int fall = f.c->add_state(f.layer, "Fall", 1.0f, false);
    const int hit = f.c->add_trigger("Hit");
    f.c->add_transition(f.layer, {.from = kAnyState,
                                  .to = fall,
                                  .duration = 0.25f,
                                  .interrupts = true,
                                  .conditions = {{hit, AnimCompare::TriggerSet, 0}}});
    Animator anim(f.c);
    anim.set_integer("Speed", 3);
    anim.update(0.125f);  // the fade starts
    for (int i = 1; i < k.fade_updates; ++i) anim.update(0.125f);
    anim.set_trigger("Hit");
    anim.update(0.125f);
    EXPECT_EQ(anim.current_state_name(), k.leaves);
    EXPECT_EQ(anim.next_state(), fall);
    EXPECT_FALSE(anim.get_trigger("Hit"));

    anim.set_trigger("Hit");
    anim.update(0.125f);
    EXPECT_FLOAT_EQ(anim.pose().blend, 0.5f) << "the fade to Fall goes on";
    EXPECT_TRUE(anim.get_trigger("Hit")) << "nothing took it";
  }
}

TEST(AnimatorTest, FadeEndsIntoTheTargetStateWithTheTimeItGained) {
  Fixture f(0.375f);
  Animator anim(f.c);
  anim.set_integer("Speed", 3);
  anim.update(0.125f);
  anim.update(0.25f);
  EXPECT_TRUE(anim.is_in_transition());
  anim.update(0.125f);
  EXPECT_FALSE(anim.is_in_transition());
  EXPECT_EQ(anim.current_state(), f.move);
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.375f / 2.0f);
}

// A layer that found nothing to fire for many frames still answers the first
// change of a parameter, and a state left by its clock alone needs no change.
TEST(AnimatorTest, LongIdleStretchesStillAnswerChanges) {
  Fixture f;
  Animator anim(f.c);
  for (int i = 0; i < 10; ++i) anim.update(0.1f);
  anim.set_integer("Speed", 0);  // the same value: still standing
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), f.stand);
  anim.set_integer("Speed", 3);
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), f.move);
  for (int i = 0; i < 10; ++i) anim.update(0.1f);
  anim.set_trigger("Jump");
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), f.leap);
  anim.set_integer("Speed", 0);
  anim.update(0.25f);
  EXPECT_EQ(anim.current_state(), f.leap);
  anim.update(0.25f);  // the clip's end lets it go back
  EXPECT_EQ(anim.current_state(), f.stand);
  anim.set_integer("Speed", 3);
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), f.move);
}

// A state left by two clock-bound transitions: to B from 1.5 plays while X is
// 1, to C from 2.5 plays in any case. Whatever waits on the clock, a change of
// X is still heard, and the earlier exit wins once its condition holds.
TEST(AnimatorTest, TransitionsWaitingOnTheClockFireAtTheirExitTimes) {
  struct Case {
    const char* name;
    int x_at_step;  // the update (of 0.25 s) before which X becomes 1; -1 never
    int fired_at;   // the update that leaves A
    bool to_b;
  };
  const Case cases[] = {
      {"X never set: C at 2.5", -1, 10, false},
      {"X from the start: B at 1.5", 0, 6, true},
      {"X set while waiting for C: B at 1.5", 4, 6, true},
      {"X set after 1.5: B at once", 8, 8, true},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    const int x = c->add_int("X", 0);
    const int layer = c->add_layer("Base");
    const int a = c->add_state(layer, "A", 1.0f, true);
    const int b = c->add_state(layer, "B", 1.0f, true);
    const int cc = c->add_state(layer, "C", 1.0f, true);
    c->add_transition(
        layer,
        {.from = a, .to = b, .exit_time = 1.5f, .conditions = {{x, AnimCompare::Equals, 1}}});
    c->add_transition(layer, {.from = a, .to = cc, .exit_time = 2.5f});
    Animator anim(c);
    int left = -1;
    for (int step = 1; step <= 12 && left < 0; ++step) {
      if (step == k.x_at_step || (k.x_at_step == 0 && step == 1)) anim.set_integer("X", 1);
      anim.update(0.25f);
      if (anim.current_state() != a) left = step;
    }
    EXPECT_EQ(left, k.fired_at) << k.name;
    EXPECT_EQ(anim.current_state(), k.to_b ? b : cc) << k.name;
  }
}

TEST(AnimatorTest, FirstLayerTakesASharedTrigger) {
  Fixture f;
  const int upper = f.c->add_layer("Upper");
  f.c->add_state(upper, "Rest", 1.0f, true);
  const int wave = f.c->add_state(upper, "Wave", 1.0f, false);
  f.c->add_transition(upper, {.to = wave, .conditions = {{f.jump, AnimCompare::TriggerSet, 0}}});
  Animator anim(f.c);
  anim.set_integer("Speed", 3);
  anim.set_trigger("Jump");
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(0), f.leap);
  EXPECT_EQ(anim.current_state_name(1), "Rest");
  anim.set_trigger("Jump");
  anim.update(0.1f);  // the base layer's Leap cannot restart, so the upper layer gets it
  EXPECT_EQ(anim.current_state_name(1), "Wave");
}

TEST(AnimatorTest, ResetReturnsToDefaults) {
  Fixture f;
  f.c->set_default_state(f.layer, f.move);
  Animator anim(f.c);
  EXPECT_EQ(anim.current_state(), f.move);
  anim.set_integer("Speed", 0);
  anim.set_trigger("Jump");
  anim.update(0.1f);
  anim.reset();
  EXPECT_EQ(anim.current_state(), f.move);
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.0f);
  EXPECT_EQ(anim.get_integer("Speed"), 0);
  EXPECT_FALSE(anim.get_trigger("Jump"));
}

class AnimatorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    debug_log().clear_capture();
    debug_log().set_capture(true);
  }
  void TearDown() override {
    debug_log().set_capture(false);
    debug_log().clear_capture();
  }
  static long lines_naming(const std::string& word) {
    const auto& lines = debug_log().captured();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("\"" + word + "\"") != std::string::npos;
    });
  }
};

TEST_F(AnimatorLogTest, UnknownNamesAreIgnoredAndLoggedOncePerName) {
  Fixture f;
  Animator anim(f.c);
  for (int i = 0; i < 3; ++i) {
    anim.set_integer("Sped", 9);
    anim.set_trigger("Jmp");
  }
  EXPECT_EQ(anim.get_integer("Sped"), 0);
  EXPECT_FALSE(anim.get_trigger("Jmp"));
  // A name of the other kind counts as unknown too and leaves the parameter alone.
  anim.set_trigger("Speed");
  anim.set_integer("Jump", 1);
  anim.update(0.1f);
  EXPECT_EQ(anim.current_state(), f.stand);
  EXPECT_EQ(anim.get_integer("Speed"), 0);

  EXPECT_EQ(lines_naming("Sped"), 1);
  EXPECT_EQ(lines_naming("Jmp"), 1);
  EXPECT_EQ(lines_naming("Speed"), 1);
  EXPECT_EQ(lines_naming("Jump"), 1);
  EXPECT_EQ(debug_log().captured().size(), 4u);
}

}  // namespace
}  // namespace engine
