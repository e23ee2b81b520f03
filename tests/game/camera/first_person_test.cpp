// The rig in first person: the follow with its teleport window, a paused
// view, the roll return and the rolls it settles at, and the landing dip.

#include "camera_fixture.hpp"

#include <algorithm>

#include "platform/engine/math/euler.hpp"
#include "platform/kit/view/teleport.hpp"

namespace camera_test {
namespace {

// Degrees in (-180, 180].
float signed_deg(float a) {
  return a > 180.f ? a - 360.f : a;
}

TEST_F(CameraTest, EyeSitsOnTheBodyAndATeleportIsFollowedWithoutSmoothing) {
  build();
  EXPECT_NEAR(glm::distance(cam_pos(), feet() + glm::vec3(0.f, 1.6f, 0.f)), 0.f, 1e-3f);
  EXPECT_NEAR(rig->lerpSpeedAmt, rig->camSmoothSpeed, 1e-6f);

  // Walking, the view trails the body by about speed x smoothing time.
  axis(names::vertical, 1.f);
  seconds(1.f);
  const float lag = feet().z - cam_pos().z;
  EXPECT_NEAR(lag, mover->walkSpeed * rig->camSmoothSpeed, 0.05f);
  axis(names::vertical, 0.f);
  seconds(1.f);

  // A teleport: the view is there in the same frame, and the smoothing time
  // stays 0 for 0.75 s.
  const glm::vec3 to{5.f, 0.03f, -5.f};
  kit::teleport_player(*mover, to);
  EXPECT_NEAR(rig->movingTime, static_cast<float>(now()), 1e-6f);
  frames(1);
  EXPECT_NEAR(glm::distance(glm::vec2(cam_pos().x, cam_pos().z), glm::vec2(to.x, to.z)), 0.f,
              1e-3f);
  EXPECT_EQ(rig->lerpSpeedAmt, 0.f);
  seconds(0.8f);
  EXPECT_GT(rig->lerpSpeedAmt, 0.f);
}

TEST_F(CameraTest, PausedTheViewHoldsStillWhateverTheControlsSay) {
  build();
  hold(names::lean_right, true);
  seconds(0.5f);
  const glm::quat rotation = cam->transform().local_rotation();
  const glm::vec3 pivot_at = pivot->transform().position();
  const glm::vec3 follow = rig->tempLerpPos;
  world.clock().set_time_scale(0.f);
  axis(names::horizontal, 1.f);
  axis(names::mouse_x, 30.f);
  hold(names::jump, true);
  seconds(1.f);
  EXPECT_EQ(cam->transform().local_rotation(), rotation);
  EXPECT_EQ(pivot->transform().position(), pivot_at);
  EXPECT_EQ(rig->tempLerpPos, follow);
  EXPECT_EQ(f("landValue"), 0.f);
}

TEST_F(CameraTest, RollReturnsFastInTheFirstSecondThenAtTheKitsRate) {
  wait_past_start = false;
  build();
  aiming->rollReturnSpeed = 5.f;
  aiming->swimRollReturnSpeed = 1.5f;
  frames(1);
  ASSERT_LT(world.clock().time_since_load(), 1.0);
  EXPECT_EQ(f("returnSpeedAmt"), 32.f);
  seconds(1.f);
  EXPECT_EQ(f("returnSpeedAmt"), 5.f);
  rig->viewUnderwater = true;
  frames(1);
  EXPECT_EQ(f("returnSpeedAmt"), 1.5f);
}

TEST_F(CameraTest, ABodyCarriedBySomethingElseIsFollowedAlmostAtOnce) {
  build();
  engine::SceneObject& platform = world.create_object("Platform");
  body->transform().set_parent(&platform.transform());
  seconds(0.5f);
  EXPECT_NEAR(rig->lerpSpeedAmt, 0.01f, 1e-6f);
  body->transform().set_parent(nullptr);
  seconds(0.5f);
  EXPECT_NEAR(rig->lerpSpeedAmt, rig->camSmoothSpeed, 1e-6f);
}

// The look roll's factor: none sprinting at normal speed, growing with
// (1 - time scale) in slow motion, its own under water.
TEST_F(CameraTest, LookRollFactorBySprintSlowMotionAndWater) {
  build();
  aiming->lookRoll = 0.01f;
  aiming->slowMoLookRoll = 0.02f;
  aiming->swimLookRoll = 0.03f;
  struct Case {
    bool sprint;
    float time_scale;
    bool underwater;
    float factor;
  } cases[] = {
      {true, 1.f, false, 0.f},
      {true, 0.5f, false, 0.5f * -1000.f * 0.02f},
      {false, 1.f, false, -100.f * 0.01f},
      {false, 0.5f, false, 0.5f * -500.f * 0.02f},
      {false, 0.5f, true, -100.f * 0.03f},
  };
  for (const Case& c : cases) {
    world.clock().set_time_scale(1.f);
    hold(names::sprint, c.sprint);
    axis(names::vertical, c.sprint ? 1.f : 0.f);
    seconds(0.3f);
    ASSERT_EQ(mover->sprintActive, c.sprint);
    rig->viewUnderwater = c.underwater;
    world.clock().set_time_scale(c.time_scale);
    frames(1);
    EXPECT_NEAR(f("lookRollAmt"), c.factor, 1e-4f)
        << "sprint " << c.sprint << ", time scale " << c.time_scale << ", water " << c.underwater;
  }
}

// A steady strafe or lean settles at a fixed roll: the return toward level
// each frame balances the frame's term.
struct RollCase {
  const char* name;
  std::string_view axis_or_button;
  bool is_axis;
  float expected_roll;  // degrees, with walkStrafeRoll 1.5 and full lean
  friend void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }
};

class RollTest : public CameraTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, SettlesAtAFixedAngle) {
  const RollCase& c = GetParam();
  build();
  aiming->bobAngles = glm::vec3(0.f);  // the walk's own roll would hide the steady one
  aiming->walkStrafeRoll = 1.5f;
  if (c.is_axis)
    axis(c.axis_or_button, 1.f);
  else
    hold(c.axis_or_button, true);
  seconds(1.5f);
  const float a = signed_deg(engine::math::to_euler(cam->transform().local_rotation()).z);
  seconds(0.5f);
  const float b = signed_deg(engine::math::to_euler(cam->transform().local_rotation()).z);
  EXPECT_NEAR(a, c.expected_roll, 0.15f);
  EXPECT_NEAR(b, a, 0.02f) << "the roll must settle, not grow";
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollTest,
                         ::testing::Values(RollCase{"strafe", names::horizontal, true, -1.5f},
                                           RollCase{"lean", names::lean_right, false, -3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The landing dip: down for half of 0.35 s and back up, about 0.175 deep at
// 60 frames a second, handed to the weapon at 0.3 (0.1 while aiming). A
// short drop off a ledge, without a jump, gives none.
struct DipCase {
  const char* name;
  float ledge;  // m the body stands above the ground; 0 for level ground
  bool jump;
  bool aim;
  float depth;      // deepest landValue
  float gun_share;  // jumpOffset over landValue at the deepest point
  friend void PrintTo(const DipCase& c, std::ostream* os) { *os << c.name; }
};

class DipTest : public CameraTest, public ::testing::WithParamInterface<DipCase> {};

TEST_P(DipTest, DipsOnceOnTouchingDown) {
  const DipCase& c = GetParam();
  flat_ground();
  if (c.ledge > 0.f) box("Ledge", {0.f, c.ledge * 0.5f, 0.f}, {1.f, c.ledge * 0.5f, 1.f});
  build_on_ground(false, {0.f, c.ledge + 0.05f, 0.f});
  hold(names::aim, c.aim);
  frames(30);
  if (c.jump)
    press(names::jump);
  else
    axis(names::vertical, 1.f);  // walk off the ledge's edge
  float deepest = 0.f, gun_at_deepest = 0.f;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    if (f("landValue") < deepest) {
      deepest = f("landValue");
      gun_at_deepest = aiming->jumpOffset;
    }
  }
  EXPECT_NEAR(deepest, c.depth, 0.02f);
  if (c.depth < 0.f) {
    EXPECT_NEAR(gun_at_deepest / deepest, c.gun_share, 1e-3f);
  }
  EXPECT_EQ(f("landValue"), 0.f) << "the dip ends";
}

INSTANTIATE_TEST_SUITE_P(
    Landings, DipTest,
    ::testing::Values(DipCase{"jump", 0.f, true, false, -0.175f, 0.3f},
                      DipCase{"jump_aiming", 0.f, true, true, -0.175f, 0.1f},
                      DipCase{"fall_off_high_ledge", 2.f, false, false, -0.175f, 0.3f},
                      DipCase{"step_off_low_ledge", 0.6f, false, false, 0.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camera_test
