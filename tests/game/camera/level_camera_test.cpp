// The camera's parts in the real level scene: the rig's set-up finds the
// player's kit, every environment has its dark place wired to its own sun and
// sky, and walking into the shown one darkens it and walking out brightens it.

#include <gtest/gtest.h>

#include "game/camera/atmo_xfade.hpp"
#include "game/camera/camera_control.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/view/body_model.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/kit/view/teleport.hpp"
#include "platform/kit/view/view_animation.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace camera_test {
namespace {

// Checks the loaded level itself rather than a hand-built rig, so wrong wiring in the scene shows
// up here. Each test owns a fresh LevelWorld; two go to play and run a second first, because they
// read what the running level has set up, while the wiring test reads the scene as loaded. The
// walk-through gets its zone from shown_zone, which searches under the first environment active in
// itself and gives null if there is none.
game::AtmoXfade* shown_zone(const game::GameController& gc) {
  for (const auto& env : gc.Environments)
    if (env->active_self()) return env->get_component_in_children<game::AtmoXfade>();
  return nullptr;
}

TEST(LevelCamera, TheRigSitsOnTheMainCameraAndFindsThePlayersKit) {
  test::LevelWorld level;
  level.to_play();
  level.run(1.f);
  auto* rig = level.world.find_object_of_type<game::CameraControl>();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->scene_object().get_component<engine::Camera>()->main);
  const engine::SceneObject& pivot = rig->transform().parent()->scene_object();
  EXPECT_EQ(rig->MouseLookComponent.get(), pivot.get_component<kit::MouseLook>());
  EXPECT_EQ(rig->playerObj.get()->name(), "Player");
  EXPECT_EQ(rig->weaponObj.get()->name(), "Weapons");
  EXPECT_NE(rig->FPSWalkerComponent.get(), nullptr);
  EXPECT_NE(rig->SwayComponent.get(), nullptr);
  EXPECT_NE(rig->ViewAnimsComponent.get(), nullptr);
  EXPECT_NE(rig->BodyModelComponent.get(), nullptr) << "the hunter reported itself";
  // Dark zones react only to a collider with this material, so the walk-in test below depends on
  // the name as well.
  EXPECT_EQ(rig->FPSWalkerComponent->capsule->material, "Player");
  // The camera's wall test ignores the Usable tag; a pickup tagged otherwise could pull the
  // third-person camera in.
  for (const auto& pickup : level.gc().Ammo) EXPECT_EQ(pickup->tag(), "Usable");
  for (const std::string& line : level.log())
    EXPECT_EQ(line.find("missing reference in CameraControl"), std::string::npos) << line;
}

TEST(LevelCamera, EachEnvironmentHasADarkPlaceOnItsOwnSunAndSky) {
  test::LevelWorld level;
  const game::GameController& gc = level.gc();
  ASSERT_EQ(gc.Environments.size(), 3u);
  for (std::size_t i = 0; i < gc.Environments.size(); ++i) {
    std::vector<game::AtmoXfade*> zones;
    gc.Environments[i]->get_components_in_children(zones);
    ASSERT_EQ(zones.size(), 1u) << i;
    // The two lists are paired by index, so reordering one means reordering the other.
    EXPECT_EQ(zones[0]->skyMat, gc.EnvironmentSkybox[i]) << i;
    ASSERT_NE(zones[0]->dirLight.get(), nullptr) << i;
    EXPECT_TRUE(zones[0]->dirLight->transform().is_child_of(gc.Environments[i]->transform()));
    EXPECT_TRUE(zones[0]->scene_object().get_component<engine::Collider>()->is_trigger);
  }
}

TEST(LevelCamera, WalkingIntoTheShownDarkPlaceDarkensItAndOutBrightensIt) {
  test::LevelWorld level;
  level.to_play();
  level.run(1.f);
  game::AtmoXfade* zone = shown_zone(level.gc());
  ASSERT_NE(zone, nullptr);
  engine::Light& sun = zone->dirLight.checked();
  const float bright = sun.intensity;
  auto* walker = level.world.find_object_of_type<kit::PlayerMovement>();
  // Taken before the first teleport as the way back out; it has to lie outside the zone for the
  // second half to work.
  const glm::vec3 outside = walker->transform().position();
  const glm::vec3 inside = zone->transform().position() + glm::vec3(0.f, 1.f, 0.f);

  kit::teleport_player(*walker, inside);
  level.run(2.f);
  // The state flips on entry, while the light gets a further 20 s to reach its limit.
  EXPECT_EQ(zone->fadeState, game::FadeState::FadeDark);
  level.run(20.f);
  EXPECT_NEAR(sun.intensity, zone->minLightIntensity, 0.02f);
  EXPECT_LT(sun.intensity, bright);

  kit::teleport_player(*walker, outside);
  level.run(2.f);
  EXPECT_EQ(zone->fadeState, game::FadeState::FadeBright);
  level.run(20.f);
  // The fade ends at the zone's own maximum, which need not equal the scene's starting value in
  // bright.
  EXPECT_NEAR(sun.intensity, zone->maxLightIntensity, 0.02f);
}

}  // namespace
}  // namespace camera_test
