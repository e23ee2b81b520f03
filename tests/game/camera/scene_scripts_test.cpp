// The small scene scripts: the dark zone's fades and its hand-over, the
// orientation-dependent children, and the free camera's drags.

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/camera/atmo_xfade.hpp"
#include "game/camera/gravity_controller.hpp"
#include "game/camera/move_camera.hpp"
#include "game/camera/orientation_checker.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace camera_test {
namespace {

// Steps small hand-built worlds one fixed 60 Hz frame at a time, so fades and drags can be checked
// by frame count. The dark-zone tests build a scene, run a frame for the zone's start, then move a
// walker in or out and read the sky material, the sun and the render state. The orientation test
// works by switching the parent on and off, and the camera tests by feeding pointer and button
// input.
constexpr float kStep = 1.f / 60.f;

class DarkZoneTest : public ::testing::Test {
 protected:
  engine::World world{5};
  engine::MaterialRef sky = engine::make_material("sky", glm::vec4(1.f));
  engine::Light* sun = nullptr;
  game::AtmoXfade* zone = nullptr;
  engine::SceneObject* walker = nullptr;

  engine::RenderState& render() { return world.system<engine::RenderState>(); }

  // The zone surrounds the origin and the walker starts 20 m away along x, so it is outside until
  // walk_in. Callers run one frame afterwards, which lets the zone start before they read
  // anything.
  void build(std::string material = "Player", bool fog = true) {
    engine::World::BuildScope scope(world);
    engine::SceneObject& light = world.create_object("Sun");
    sun = &light.add_component<engine::Light>();
    sun->intensity = 0.85f;
    render().fog_density = 0.004f;
    engine::SceneObject& volume = world.create_object("Grove");
    auto& trigger = volume.add_component<engine::Collider>();
    trigger.shape = engine::BoxShape{{5.f, 5.f, 5.f}};
    trigger.is_trigger = true;
    zone = &volume.add_component<game::AtmoXfade>();
    zone->skyMat = sky;
    zone->dirLight = sun;
    zone->useRenderFog = fog;
    zone->fadeTime = 2.f;  // s: short, so a test sees whole fades
    walker = &world.create_object("Walker");
    walker->transform().set_position({20.f, 0.f, 0.f});
    auto& body = walker->add_component<engine::Collider>();
    body.shape = engine::SphereShape{0.4f};
    body.material = std::move(material);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kStep);
  }
  // The frame run here lets the trigger notice the new position, so for the player's material the
  // fade state has already changed on return.
  void walk_in() {
    walker->transform().set_position({0.f, 0.f, 0.f});
    frames(1);
  }
  void walk_out() {
    walker->transform().set_position({20.f, 0.f, 0.f});
    frames(1);
  }
  glm::vec4 tint() const { return sky->get_color("_Tint").value(); }
  // The most a fade can move in the frame it starts: two steps' worth of t.
  float first_share() const { return 2.f * (0.00001f + kStep / zone->fadeTime); }
};

TEST_F(DarkZoneTest, StartSetsTheBrightLookAndAFadeReachesTheDark) {
  build();
  frames(1);
  EXPECT_EQ(tint(), zone->skyBright);
  EXPECT_EQ(sun->color, glm::vec3(zone->lightBright));
  EXPECT_TRUE(render().fog);
  EXPECT_EQ(render().fog_color, glm::vec3(zone->fogBright));
  EXPECT_EQ(sun->intensity, 0.85f) << "the intensity is left as the scene has it";

  walk_in();
  EXPECT_EQ(zone->fadeState, game::FadeState::FadeDark);
  // A fade starts very gently: t = 0.00001, and at most one more frame's
  // share (a routine started before the routine phase also steps in it).
  EXPECT_NEAR(tint().r, 0.5f, 0.5f * first_share());
  // 130 frames are about 2.17 s, just past the 2 s fade, so the values must have arrived.
  frames(130);
  EXPECT_NEAR(tint().r, zone->skyDark.r, 1e-3f);
  EXPECT_NEAR(sun->intensity, zone->minLightIntensity, 1e-3f);
  EXPECT_NEAR(render().fog_density, zone->maxFog, 1e-4f);
  EXPECT_NEAR(render().fog_color.g, zone->fogDark.g, 1e-3f);
}

TEST_F(DarkZoneTest, LeavingHalfwayHandsOverFromWhereTheValuesStand) {
  build();
  frames(1);
  walk_in();
  frames(12);  // each step takes a growing share of what is left: about half-way
  // With twelve steps and t growing by 1/120 each time, the part left is (1 - 1/120)(1 -
  // 2/120)...(1 - 12/120), about 0.51.
  const glm::vec4 half = tint();
  const float half_intensity = sun->intensity;
  // These bounds make sure the hand-over happens mid-fade: the red started at 0.5, and had it
  // barely moved, the checks below would prove little.
  ASSERT_LT(half.r, 0.4f);
  ASSERT_GT(half.r, 0.1f);
  walk_out();
  EXPECT_EQ(zone->fadeState, game::FadeState::FadeBright);
  // The bright fade starts again at t = 0.00001, so nothing jumps.
  EXPECT_NEAR(tint().r, half.r, (zone->skyBright.r - half.r) * first_share());
  // first_share is 2 x (0.00001 + 1/120), about 0.0167, which allows a move of about 0.011 here.
  EXPECT_NEAR(sun->intensity, half_intensity, 0.65f * first_share());
  frames(10);
  // A dark fade left running would be further along, with the larger t, and would outpull the new
  // bright one, so the red would drop below half.
  EXPECT_GE(tint().r, half.r) << "only the bright fade runs now";
  frames(130);
  EXPECT_NEAR(tint().r, zone->skyBright.r, 1e-3f);
  EXPECT_NEAR(sun->intensity, zone->maxLightIntensity, 1e-3f);
  EXPECT_NEAR(render().fog_density, zone->minFog, 1e-4f);
}

TEST_F(DarkZoneTest, OnlyThePlayersMaterialCounts) {
  for (const char* material : {"Wolf", ""}) {
    // Both rounds use the same world: the second build adds another sun, zone and walker, and the
    // fixture's pointers move on to them. Both zones hold the one sky material.
    build(material);
    frames(1);
    walk_in();
    frames(60);
    EXPECT_EQ(zone->fadeState, game::FadeState::FadeBright) << '"' << material << '"';
    EXPECT_EQ(tint(), zone->skyBright) << '"' << material << '"';
    EXPECT_EQ(sun->intensity, 0.85f) << '"' << material << '"';
    walk_out();
  }
}

TEST_F(DarkZoneTest, WithoutRenderFogTheFogIsSwitchedOffAndLeftAlone) {
  build("Player", false);
  // Set by hand so that the zone has something to switch off; otherwise the check after the first
  // frame could pass without it acting.
  render().fog = true;
  frames(1);
  EXPECT_FALSE(render().fog);
  const glm::vec3 color = render().fog_color;
  walk_in();
  frames(150);
  EXPECT_FALSE(render().fog);
  EXPECT_EQ(render().fog_color, color);
  EXPECT_EQ(render().fog_density, 0.004f);
  EXPECT_NEAR(sun->intensity, zone->minLightIntensity, 1e-3f) << "the rest still fades";
}

TEST(OrientationCheckerTest, ShowsByOrientationAndHidesTheSameChildAfterATurn) {
  engine::World world{1};
  auto& screen = world.system<engine::RenderState>();
  const glm::vec2 portrait{1080.f, 1920.f}, landscape{1920.f, 1080.f};
  screen.screen_size = portrait;
  engine::SceneObject& ui = world.create_object("Orientation UI");
  // The parent is off while the script is attached, so its first choice comes with the
  // set_active(true) below, when the children and the screen size are in place.
  ui.set_active(false);
  engine::SceneObject& tall = world.create_object("Portrait", &ui.transform());
  engine::SceneObject& wide = world.create_object("Landscape", &ui.transform());
  tall.set_active(false);
  wide.set_active(false);
  ui.add_component<game::OrientationChecker>();
  ui.add_component<game::GravityController>();  // attaching it changes nothing

  ui.set_active(true);
  EXPECT_TRUE(tall.active_self());
  EXPECT_FALSE(wide.active_self());
  screen.screen_size = landscape;  // turned while enabled: nothing yet
  world.run_frame(kStep);
  EXPECT_TRUE(tall.active_self());
  ui.set_active(false);  // hides the landscape child, which was not shown
  // Hiding goes by the screen's orientation at that moment, not by which child was shown, so the
  // portrait child stays on.
  EXPECT_TRUE(tall.active_self());
  EXPECT_FALSE(wide.active_self());
  ui.set_active(true);
  EXPECT_TRUE(wide.active_self());
}

class MoveCameraTest : public ::testing::Test {
 protected:
  engine::World world{2};
  engine::SceneObject* cam = nullptr;
  game::MoveCamera* mover = nullptr;

  void SetUp() override {
    world.system<engine::RenderState>().screen_size = {1000.f, 500.f};
    cam = &world.create_object("Photo Camera");
    cam->add_component<engine::Camera>().main = true;
    mover = &cam->add_component<game::MoveCamera>();
  }
  void frame() { world.run_frame(kStep); }
  glm::vec3 forward() const { return cam->transform().forward(); }
};

TEST_F(MoveCameraTest, AClickWithoutMovementDoesNothing) {
  auto& in = world.input();
  in.set_pointer({500.f, 250.f});
  for (int b = 0; b < 3; ++b) in.set_mouse_button(b, true);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(cam->transform().position(), glm::vec3(0.f));
  EXPECT_NEAR(engine::math::angle(cam->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 0.f,
              1e-4f);
}

TEST_F(MoveCameraTest, TwoButtonsAtOnceTurnAndPanAtASteadyRate) {
  auto& in = world.input();
  in.set_pointer({500.f, 250.f});
  in.set_mouse_button(0, true);
  in.set_mouse_button(1, true);
  frame();
  in.set_pointer({600.f, 250.f});  // 0.1 of the width to the right, held there
  frame();
  // Turned 0.1 x 4 = 0.4 degrees about the vertical, and moved 0.4 m along
  // its own right.
  EXPECT_NEAR(engine::math::yaw_of(forward()), 0.4f, 1e-3f);
  EXPECT_NEAR(glm::length(cam->transform().position()), 0.4f, 1e-4f);
  // The pointer is not moved again, so the rate follows its distance from the press point (100 of
  // 1000 pixels, or 0.1) and not its change since the last frame.
  frame();
  EXPECT_NEAR(engine::math::yaw_of(forward()), 0.8f, 1e-3f) << "the same again each frame";
  EXPECT_NEAR(glm::length(cam->transform().position()), 0.8f, 1e-3f);
  in.set_mouse_button(0, false);
  frame();
  EXPECT_NEAR(engine::math::yaw_of(forward()), 0.8f, 1e-3f) << "the turn stops with its button";
  // Three frames of 0.4 m make 1.2 m. The path bends slightly because the camera turned on the
  // way, so the straight distance is a hair shorter.
  EXPECT_NEAR(glm::length(cam->transform().position()), 1.2f, 1e-3f) << "the pan goes on";
}

}  // namespace
}  // namespace camera_test
