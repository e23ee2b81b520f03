// The rig's third-person orbit: the camera button's tap and hold, the
// switches that forbid either view, entering while sprinting, the wall test,
// the zooms, ClampAngle, and the scope hand-off.

#include "camera_fixture.hpp"

#include <cmath>

namespace camera_test {
namespace {

TEST(ClampAngle, KeepsTheTruncatedRemainderThenClamps) {
  struct Case {
    float angle, min, max, expected;
  } cases[] = {
      {370.f, -360.f, 360.f, 10.f}, {-370.f, -360.f, 360.f, -10.f},  {360.f, -360.f, 360.f, 0.f},
      {-720.f, -360.f, 360.f, 0.f}, {-350.f, -360.f, 360.f, -350.f},  // not wrapped up to 10
      {85.f, -25.f, 85.f, 85.f},    {86.f, -25.f, 85.f, 85.f},       {-25.f, -25.f, 85.f, -25.f},
      {-26.f, -25.f, 85.f, -25.f},  {445.f, -25.f, 85.f, 85.f},      {-300.f, -25.f, 85.f, -25.f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(game::CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(CameraTest, APressInFirstPersonSwitchesAtOnceAndTheOrbitEasesOut) {
  build();
  tap_camera();
  EXPECT_TRUE(rig->thirdPersonActive);
  EXPECT_TRUE(flag("tpState"));
  EXPECT_FALSE(sway->enabled()) << "the sway is off in third person";
  EXPECT_FLOAT_EQ(rig->zoomDistance, rig->maxZoom * 0.65f);
  seconds(2.f);
  EXPECT_NEAR(f("smoothedDistance"), 6.5f, 0.01f);
  EXPECT_TRUE(look->thirdPerson);
  // Behind the body: the orbit centre plus the offset's height.
  const glm::vec3 behind = feet() - cam_pos();
  EXPECT_GT(behind.z, 5.f);
  EXPECT_NEAR(glm::length(cam_pos() - (v3("camPos") + glm::vec3(0.f, 1.5f, 0.f))), 6.5f, 0.1f);
}

TEST_F(CameraTest, EnteringWhileSprintingStartsCloser) {
  build();
  struct Case {
    bool sprint;
    float start;
  } cases[] = {{false, 0.65f - 0.2f}, {true, 0.65f - 0.35f}};
  for (const Case& c : cases) {
    hold(names::sprint, c.sprint);
    axis(names::vertical, c.sprint ? 1.f : 0.f);
    seconds(0.5f);
    ASSERT_EQ(mover->sprintActive, c.sprint);
    hold(names::toggle_camera, true);
    frames(1);
    hold(names::toggle_camera, false);
    // The frame's step 5 has already eased it out by smoothed dt x 9.
    const float first =
        c.start + (6.5f - c.start) * std::min(1.f, world.clock().smoothed_dt() * 9.f);
    EXPECT_NEAR(f("smoothedDistance"), first, 1e-3f) << (c.sprint ? "sprinting" : "walking");
    // Back to first person for the next case: a tap, and the return.
    frames(60);
    tap_camera();
    seconds(2.f);
    ASSERT_FALSE(rig->thirdPersonActive);
  }
}

// How long the camera button is held in third person decides: a tap starts
// the return to first person, a hold orbits freely while held and does not.
struct HoldCase {
  int frames_held;
  bool returns;
  bool orbits_while_held;
};

TEST_F(CameraTest, TapWindowAndHold) {
  build();
  const HoldCase cases[] = {
      {1, true, false},   // a tap
      {25, true, true},   // past 0.2 s but inside 30 frames: orbits, then still a tap
      {40, false, true},  // past 30 frames: only the orbit
  };
  for (const HoldCase& c : cases) {
    enter_third_person();
    ASSERT_TRUE(rig->thirdPersonActive);
    hold(names::toggle_camera, true);
    frames(c.frames_held);
    EXPECT_EQ(rig->rotating, c.orbits_while_held) << c.frames_held << " frames";
    hold(names::toggle_camera, false);
    frames(1);
    EXPECT_FALSE(rig->rotating);
    EXPECT_EQ(flag("tpSwitching"), c.returns) << c.frames_held << " frames";
    seconds(2.f);
    EXPECT_EQ(rig->thirdPersonActive, !c.returns) << c.frames_held << " frames";
    if (rig->thirdPersonActive) {
      tap_camera();
      seconds(2.f);
    }
    ASSERT_FALSE(rig->thirdPersonActive);
  }
}

TEST_F(CameraTest, TheReturnEndsInFirstPersonWithTheLookWhereTheOrbitWas) {
  build();
  enter_third_person();
  axis(names::mouse_x, 40.f);
  frames(1);
  axis(names::mouse_x, 0.f);
  seconds(1.f);
  tap_camera();
  while (rig->thirdPersonActive) {
    EXPECT_EQ(f("targetDistance"), 0.f) << "no wall test on the way back";
    frames(1);
  }
  frames(1);
  EXPECT_FALSE(flag("tpState"));
  EXPECT_TRUE(sway->enabled());
  EXPECT_EQ(f("smoothedDistance"), 0.f);
  EXPECT_EQ(rig->zoomDistance, 0.f);
  EXPECT_NEAR(look->horizontal, 40.f, 1e-3f);
  EXPECT_NEAR(glm::distance(cam_pos(), v3("camPos")), 0.f, 1e-4f);
}

TEST_F(CameraTest, ForbiddenViewsIgnoreTheButtonButNotTheScope) {
  build(true);
  // No third person: the button does nothing.
  rig->allowThirdPerson = false;
  tap_camera();
  seconds(0.5f);
  EXPECT_FALSE(rig->thirdPersonActive);

  // No first person: a tap in third person does nothing...
  rig->allowThirdPerson = true;
  rig->allowFirstPerson = false;
  enter_third_person();
  tap_camera();
  seconds(2.f);
  EXPECT_TRUE(rig->thirdPersonActive);
  EXPECT_FALSE(flag("tpSwitching"));
  // ...and neither switch stops the scope: it drops to first person while
  // aimed and comes back after, even with third person now forbidden.
  rig->allowThirdPerson = false;
  hold(names::aim, true);
  seconds(0.5f);
  EXPECT_FALSE(rig->thirdPersonActive);
  EXPECT_TRUE(flag("tpScopeState"));
  hold(names::aim, false);
  frames(1);
  EXPECT_TRUE(rig->thirdPersonActive);
  EXPECT_FALSE(flag("tpScopeState"));
}

TEST_F(CameraTest, ScopeHandOffWaitsForTheWeaponToBeReady) {
  build(true);
  enter_third_person();
  inventory->switchTime = static_cast<float>(now());  // just drawn: ready in 0.2 s
  hold(names::aim, true);
  frames(6);
  EXPECT_TRUE(rig->thirdPersonActive) << "not before the ready time";
  seconds(0.2f);
  EXPECT_FALSE(rig->thirdPersonActive);
  frames(1);
  EXPECT_FALSE(flag("tpState")) << "the leave reset ran";
  EXPECT_NEAR(glm::distance(cam_pos(), v3("camPos")), 0.f, 1e-4f);
  hold(names::aim, false);
  frames(2);
  EXPECT_TRUE(rig->thirdPersonActive);
  EXPECT_TRUE(flag("tpState")) << "the enter set-up ran";
}

TEST_F(CameraTest, AimingZoomsInAndRestoresTheDistance) {
  build();
  enter_third_person();
  const float before = rig->zoomDistance;
  hold(names::aim, true);
  frames(1);
  EXPECT_TRUE(flag("zoomState"));
  EXPECT_EQ(f("previousZoomDist"), before);
  seconds(1.f);
  EXPECT_EQ(rig->zoomDistance, rig->minZoom);
  hold(names::aim, false);
  frames(1);
  EXPECT_EQ(rig->zoomDistance, before);
  EXPECT_FALSE(flag("zoomState"));
}

TEST_F(CameraTest, ScrollZoomsOnlyWhileTheButtonIsHeldAndStaysInLimits) {
  build();
  enter_third_person();
  axis(names::mouse_scroll_wheel, -1.f);  // out, 5 m a frame
  frames(3);
  EXPECT_FLOAT_EQ(rig->zoomDistance, 6.5f) << "the button is not held";
  hold(names::toggle_camera, true);
  seconds(0.5f);
  EXPECT_TRUE(rig->rotating);
  EXPECT_FLOAT_EQ(rig->zoomDistance, rig->maxZoom);
  axis(names::mouse_scroll_wheel, 1.f);
  frames(3);
  EXPECT_FLOAT_EQ(rig->zoomDistance, rig->minZoom);
  axis(names::mouse_scroll_wheel, 0.f);
  hold(names::toggle_camera, false);
}

// A wall behind the player pulls the camera in at once and lets it out
// smoothly once it is gone; pickups and marked objects never push it in.
struct WallCase {
  const char* tag;
  bool pulls;
  friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.tag; }
};

class WallTest : public CameraTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, PullInAndLetOut) {
  build();
  enter_third_person();
  const glm::vec3 center = v3("targetPos2");
  // A wall across the orbit 3 m behind the wall test's origin.
  engine::SceneObject& wall = box("Wall", {center.x, 2.f, center.z - 3.3f}, {5.f, 3.f, 0.3f});
  wall.set_tag(GetParam().tag);
  frames(1);
  const float hit = 3.f - rig->sphereSizeTpCol;  // the sphere's travel to the wall
  if (!GetParam().pulls) {
    seconds(0.5f);
    EXPECT_EQ(rig->currentDistance, 0.f);
    return;
  }
  // In use at once: never more than 0.5 beyond the wall distance less 0.5.
  const float in_use = f("smoothedDistance") + rig->currentDistance;
  EXPECT_LE(rig->currentDistance, f("targetDistance") + 0.5f + 1e-4f);
  EXPECT_NEAR(f("targetDistance"), hit - rig->zoomDistance - 0.5f, 0.05f);
  EXPECT_LT(in_use, hit + 0.02f);
  seconds(1.f);
  EXPECT_NEAR(f("smoothedDistance") + rig->currentDistance, hit - 0.5f, 0.05f);

  world.destroy(wall);
  frames(2);
  const float after_two = rig->currentDistance;
  EXPECT_LT(after_two, -0.5f) << "let out smoothly, not at once";
  seconds(1.5f);
  EXPECT_NEAR(rig->currentDistance, 0.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Tags, WallTest,
                         ::testing::Values(WallCase{"Untagged", true}, WallCase{"Usable", false},
                                           WallCase{"NoHitMark", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace camera_test
