// The pointer, mouse, screen and object commands, and the field condition's
// comparisons and vectors, on the runner's test scene.

#include <gtest/gtest.h>

#include "platform/engine/math/rotation.hpp"
#include "platform/engine/render/render_state.hpp"
#include "tests/apps/stillhunt-sim/runner/session_fixture.hpp"

namespace sim_test {
namespace {

using Frames = std::vector<std::uint64_t>;

class ViewCommandTest : public SessionTest {};

TEST_F(ViewCommandTest, MouseTapsAndHoldsLikeKeysAndThePointerStays) {
  exec_ok("frames 2");
  exec_ok("pointer 120 340");
  exec_ok("mouse 0");
  exec_ok("frames 3");
  // Frames 1 and 2 have run, so the tap goes down in frame 3 and up in frame 4; frame 5 adds no
  // edge.
  EXPECT_EQ(probe().left_down, Frames{3});
  EXPECT_EQ(probe().left_up, Frames{4});
  EXPECT_EQ(session_->world().input().pointer(), glm::vec2(120.f, 340.f));
  exec_ok("mouse 2 down");
  exec_ok("frames 5");
  EXPECT_TRUE(session_->world().input().mouse_button(2));
  exec_ok("mouse 2 up");
  exec_ok("frames 1");
  EXPECT_FALSE(session_->world().input().mouse_button(2));
}

TEST_F(ViewCommandTest, OrientationTurnsTheReportedScreen) {
  auto& screen = session_->world().system<engine::RenderState>();
  exec_ok("orientation portrait");
  EXPECT_EQ(screen.orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ(screen.screen_size, glm::vec2(1080.f, 1920.f));
  exec_ok("orientation landscape");
  EXPECT_EQ(screen.orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(ViewCommandTest, PlaceMovesByPointOrOntoAnotherObject) {
  exec_ok("place \"Mover\" 4 5 6 90");
  EXPECT_TRUE(check("near \"Mover\" 4 5 6 0").held);
  const engine::SceneObject* mover = session_->world().find_any("Mover");
  // The fourth number of place is the yaw in degrees. It is read back from the forward vector,
  // where rounding calls for a small tolerance.
  EXPECT_NEAR(engine::math::yaw_of(mover->transform().forward()), 90.f, 1e-3f);
  // Placing onto an object takes over its yaw as well as its point.
  exec_ok("place \"Twin A\" at \"Mover\"");
  EXPECT_TRUE(check("near \"Twin A\" 4 5 6 0").held);
  EXPECT_NEAR(engine::math::yaw_of(session_->world().find_any("Twin A")->transform().forward()),
              90.f, 1e-3f);
  const sim::StepOutcome missing = exec("place \"Nobody\" 1 2 3");
  // A missing object fails the run with status 1, where a value that does not fit its field, as in
  // the last test here, gives 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.message.find("no object named \"Nobody\""), std::string::npos);
}

TEST_F(ViewCommandTest, ActivateAndDeactivateSwitchObjects) {
  EXPECT_TRUE(check("inactive \"Label\"").held) << "under an inactive panel";
  // Probe.target holds Panel, so the field leads to an object that is inactive. Label was inactive
  // only through Panel and comes back with it.
  exec_ok("activate Probe.target");
  EXPECT_TRUE(check("active \"Label\"").held);
  // Switching Root off takes Bar with it, and Root can still be found by name to be switched on
  // again.
  exec_ok("deactivate \"Root\"");
  EXPECT_TRUE(check("inactive \"Bar\"").held);
  exec_ok("activate \"Root\"");
  EXPECT_TRUE(check("active \"Bar\"").held);
}

TEST_F(ViewCommandTest, FieldComparesByOrderAndVectorsByComponent) {
  struct Case {
    const char* condition;
    bool holds;
  } cases[] = {
      {"field Probe.speed > 1", true},        {"field Probe.speed > 1.5", false},
      {"field Probe.speed < 2", true},        {"field Probe.speed < 1.5", false},
      {"field Probe.speed <= 1.5", true},     {"field Probe.speed >= 1.50005", true},
      {"field Probe.speed >= 1.6", false},    {"field Probe.count < 1", true},
      {"field Probe.flag < 1", false},  // orders are for numbers only
      {"field Probe.label > 0", false},       {"field Probe.spot 1 2 3", true},
      {"field Probe.spot 1 2.00005 3", true}, {"field Probe.spot 1 2 3.001", false},
      {"field Probe.speed 1.5 0 0", false},   {"field Probe.spot 1", false},
  };
  // speed starts at 1.5 and spot at 1 2 3. A difference of 0.00005 still passes for >= and for a
  // vector component, while 0.001 in a component does not. A mismatch of kinds, such as one number
  // against spot, simply does not hold.
  for (const Case& c : cases) EXPECT_EQ(check(c.condition).held, c.holds) << c.condition;
  exec_ok("frames 1");
  EXPECT_EQ(check("field Probe.spot 9 9 9").found, "(1, 2, 3)");
  exec_ok("set Probe.spot 4 -5 6.5");
  EXPECT_TRUE(check("field Probe.spot 4 -5 6.5").held);
  EXPECT_EQ(exec("set Probe.speed 1 2 3").status, 2) << "a vector does not fit a number";
}

}  // namespace
}  // namespace sim_test
