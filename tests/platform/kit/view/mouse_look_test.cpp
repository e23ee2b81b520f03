// Looking on a rig of the movement fixture: the look axes turn the body and
// pitch the pivot, pitch stops at its limits, turns made by others are
// carried on from, a paused game holds the view, and the look never places
// the pivot.

#include "platform/kit/view/mouse_look.hpp"

#include "platform/engine/math/rotation.hpp"
#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

using engine::math::pitch_of;
using engine::math::yaw_of;

class LookTest : public MovementTest {
 protected:
  kit::MouseLook* look = nullptr;
  engine::SceneObject* pivot = nullptr;

  void rig() {
    flat_ground();
    player({0.f, 0.f, 0.f});
    pivot = &world.create_object("ViewPivot", &body->transform());
    pivot->transform().set_local_position({0.f, 1.6f, 0.f});
    look = &pivot->add_component<kit::MouseLook>();
    ASSERT_TRUE(settle());
  }
  // Look axes held for one frame, as a mouse motion arrives.
  void look_by(float x, float y) {
    axis(names::mouse_x, x);
    axis(names::mouse_y, y);
    frames(1);
    axis(names::mouse_x, 0.f);
    axis(names::mouse_y, 0.f);
  }
  float body_yaw() const { return yaw_of(body->transform().forward()); }
  float view_pitch() const { return pitch_of(pivot->transform().forward()); }
};

TEST_F(LookTest, LookAxesTurnTheBodyAndPitchOnlyThePivot) {
  rig();
  look_by(30.f, 0.f);
  EXPECT_NEAR(body_yaw(), 30.f, 1e-3f);
  EXPECT_NEAR(look->horizontal, 30.f, 1e-3f);
  EXPECT_NEAR(look->horizontalDelta, 30.f, 1e-3f);
  look_by(0.f, 20.f);  // + looks up
  EXPECT_NEAR(view_pitch(), -20.f, 1e-3f);
  EXPECT_NEAR(look->vertical, 20.f, 1e-3f);
  EXPECT_NEAR(body_yaw(), 30.f, 1e-3f) << "pitch must not tip the body";
  EXPECT_NEAR(pitch_of(body->transform().forward()), 0.f, 1e-3f);

  // Walking forward follows the body's new yaw; the pivot stays where the
  // scene put it (placing it is the camera rig's job).
  const glm::vec3 from = feet();
  axis(names::vertical, 1.f);
  seconds(1.f);
  EXPECT_NEAR(yaw_of(feet() - from), 30.f, 0.5f);
  EXPECT_EQ(pivot->transform().local_position(), glm::vec3(0.f, 1.6f, 0.f));
}

TEST_F(LookTest, PitchStopsAtItsLimitsAndTurnsByOthersAreCarriedOn) {
  rig();
  look_by(0.f, 500.f);
  EXPECT_NEAR(look->vertical, look->maximumY, 1e-3f);
  EXPECT_NEAR(view_pitch(), -look->maximumY, 1e-2f);
  look_by(0.f, -1000.f);
  EXPECT_NEAR(look->vertical, look->minimumY, 1e-3f);

  body->transform().set_rotation(engine::math::from_euler(0.f, 100.f, 0.f));  // a teleport's facing
  pivot->transform().set_local_rotation(
      engine::math::from_euler(10.f, 0.f, 0.f));  // a scripted aim
  look_by(10.f, 0.f);
  EXPECT_NEAR(body_yaw(), 110.f, 1e-3f);
  EXPECT_NEAR(view_pitch(), 10.f, 1e-2f);
}

TEST_F(LookTest, ThirdPersonAndIdleOrbitLeaveTheRigsPartsAlone) {
  rig();
  look->thirdPerson = true;
  const glm::quat pivot_turn = engine::math::from_euler(5.f, 20.f, 0.f);
  pivot->transform().set_local_rotation(pivot_turn);
  look_by(30.f, 10.f);
  EXPECT_NEAR(body_yaw(), 30.f, 1e-3f) << "the body still turns";
  EXPECT_EQ(pivot->transform().local_rotation(), pivot_turn) << "the rig turns the pivot";
  look->idleRotate = true;
  look_by(30.f, 0.f);
  EXPECT_NEAR(body_yaw(), 30.f, 1e-3f) << "an idle orbit does not turn the body";
  EXPECT_NEAR(look->horizontal, 60.f, 1e-3f);
}

TEST_F(LookTest, HoldsStillAtTimeScaleZero) {
  rig();
  world.clock().set_time_scale(0.f);
  look_by(45.f, 30.f);
  EXPECT_NEAR(body_yaw(), 0.f, 1e-3f);
  EXPECT_NEAR(view_pitch(), 0.f, 1e-3f);
}

}  // namespace
}  // namespace movement_test
