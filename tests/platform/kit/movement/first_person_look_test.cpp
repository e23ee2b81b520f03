// First-person looking on a rig of the movement fixture: the look axes turn
// the body and pitch the pivot, pitch stops at its limits, a paused game
// holds the view, and the pivot glides to the stance's eye height.

#include "platform/kit/movement/first_person_look.hpp"

#include <cmath>

#include "movement_fixture.hpp"
#include "platform/engine/math/rotation.hpp"

namespace movement_test {
namespace {

using engine::math::pitch_of;
using engine::math::yaw_of;

class LookTest : public MovementTest {
 protected:
  kit::FirstPersonLook* look = nullptr;
  engine::SceneObject* pivot = nullptr;

  void rig() {
    flat_ground();
    player({0.f, 0.f, 0.f});
    pivot = &world.create_object("ViewPivot", &body->transform());
    pivot->transform().set_local_position({0.f, 1.6f, 0.f});
    look = &pivot->add_component<kit::FirstPersonLook>();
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
  EXPECT_NEAR(yaw_of(pivot->transform().forward()), 30.f, 1e-3f);
  look_by(0.f, 20.f);  // + looks up
  EXPECT_NEAR(view_pitch(), -20.f, 1e-3f);
  EXPECT_NEAR(body_yaw(), 30.f, 1e-3f) << "pitch must not tip the body";
  EXPECT_NEAR(pitch_of(body->transform().forward()), 0.f, 1e-3f);

  // Walking forward follows the body's new yaw.
  const glm::vec3 from = feet();
  axis(names::vertical, 1.f);
  seconds(1.f);
  const glm::vec3 moved = feet() - from;
  EXPECT_NEAR(yaw_of(moved), 30.f, 0.5f);
}

TEST_F(LookTest, PitchStopsAtItsLimitsAndYawCarriesOnFromOutsideTurns) {
  rig();
  look_by(0.f, -500.f);
  EXPECT_NEAR(view_pitch(), look->maxPitch, 1e-2f);
  look_by(0.f, 1000.f);
  EXPECT_NEAR(view_pitch(), look->minPitch, 1e-2f);

  body->transform().set_rotation(engine::math::from_euler(0.f, 100.f, 0.f));  // a teleport's facing
  look_by(10.f, 0.f);
  EXPECT_NEAR(body_yaw(), 110.f, 1e-3f);
}

TEST_F(LookTest, HoldsStillAtTimeScaleZero) {
  rig();
  world.clock().set_time_scale(0.f);
  look_by(45.f, 30.f);
  EXPECT_NEAR(body_yaw(), 0.f, 1e-3f);
  EXPECT_NEAR(view_pitch(), 0.f, 1e-3f);
}

TEST_F(LookTest, PivotGlidesToTheEyeHeightOfTheStance) {
  rig();
  EXPECT_NEAR(pivot->transform().local_position().y, mover->standEyeHeight, 1e-4f);
  press(names::crouch);
  frames(3);
  const float partway = pivot->transform().local_position().y;
  EXPECT_LT(partway, mover->standEyeHeight);
  EXPECT_GT(partway, mover->crouchEyeHeight + 0.05f) << "the pivot should glide, not jump";
  seconds(2.f);
  EXPECT_NEAR(pivot->transform().local_position().y, mover->crouchEyeHeight, 1e-3f);
}

}  // namespace
}  // namespace movement_test
