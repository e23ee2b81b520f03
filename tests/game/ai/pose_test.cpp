// The model's pose follows its state machine: the head nods at rest and in
// each gait and lunges in a strike, when the legs reach and brace too (the
// gait swings them with the animal's pace otherwise; here it stands, and
// its legs are back at rest after a strike).

#include "ai_fixture.hpp"
#include "game/ai/animal_pose.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/math/rotation.hpp"

namespace ai_test {
namespace {

TEST_F(AiWorld, TheHeadFollowsTheStateMachineAndTheLegsStrike) {
  // The camera near enough for the jointed model (farther off a two-part
  // form stands in and nothing is posed); the grace keeps the animal still.
  player->transform().set_position({0.f, 0.f, -20.f});
  game::AI& ai = live_animal({0.f, 0.f, 0.f});
  run(0.5f);
  ai.stop_all_routines();  // the test drives the state machine itself
  auto& model = *ai.objectWithAnims;
  auto& pose = *model.get_component<game::AnimalPose>();
  auto& animator = *model.get_component<engine::AnimatorComponent>();
  const glm::quat leg_rest = pose.legs.at(0)->transform().local_rotation();
  const glm::quat head_rest = pose.head->transform().local_rotation();
  struct Case {
    const char* name;
    int anim_state;
    bool strike;
    float leg_min, leg_max;    // degrees, the widest swing seen
    float head_min, head_max;  // degrees
  };
  const Case cases[] = {
      {"idle", 0, false, 0.f, 0.5f, 1.f, 10.f},
      {"walk", 1, false, 0.f, 0.5f, 3.f, 30.f},
      {"run", 2, false, 0.f, 0.5f, 6.f, 30.f},
      {"strike", 3, true, 5.f, 50.f, 20.f, 50.f},
  };
  for (const Case& c : cases) {
    animator.set_integer("AnimState", c.anim_state);
    if (c.strike) animator.set_trigger("Attack");
    run(0.25f);  // through the cross-fade
    float leg = 0.f, head = 0.f;
    for (int i = 0; i < static_cast<int>(2.f / kFrame); ++i) {
      frames();
      leg =
          std::max(leg, engine::math::angle(leg_rest, pose.legs[0]->transform().local_rotation()));
      head =
          std::max(head, engine::math::angle(head_rest, pose.head->transform().local_rotation()));
    }
    EXPECT_GE(leg, c.leg_min) << c.name;
    EXPECT_LE(leg, c.leg_max) << c.name;
    EXPECT_GE(head, c.head_min) << c.name;
    EXPECT_LE(head, c.head_max) << c.name;
  }
  // A strike that fades into the walk state of an animal that stands still:
  // the strike turned the legs last, and the gait, whose legs they are again,
  // stands them back at rest.
  animator.set_integer("AnimState", 1);
  animator.set_trigger("Attack");
  run(2.5f);
  float leg = 0.f;
  for (int i = 0; i < static_cast<int>(1.f / kFrame); ++i) {
    frames();
    leg = std::max(leg, engine::math::angle(leg_rest, pose.legs[0]->transform().local_rotation()));
  }
  EXPECT_LE(leg, 0.5f) << "legs after the strike";
}

}  // namespace
}  // namespace ai_test
