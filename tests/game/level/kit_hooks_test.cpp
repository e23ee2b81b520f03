#include <gtest/gtest.h>

#include "game/ai/ai.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/game_controller.hpp"
#include "game/scenes/level_scene.hpp"
#include "level_fixture.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/player/character_health.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/script_hooks.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace {

using test::LevelWorld;

enum Panel { kIntro, kHud, kPause, kFailed, kComplete, kSaveLife, kLoading, kOverlay };

struct KitHooks : ::testing::Test {
  LevelWorld lw{7, {{"Level", 1}}};
  void SetUp() override {
    lw.to_play();
    lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
    lw.frame();
    engine::debug_log().clear_capture();
  }
  glm::vec3 ahead_of_eye(float metres) {
    const engine::Transform& eye =
        lw.world.system<engine::RenderState>().main_camera()->transform();
    return eye.position() + eye.forward() * metres;
  }
};

// A shot on an animal goes through the weapon's hit hook to the hit handler.
TEST_F(KitHooks, AWeaponHitOnAnAnimalCallsItsHandler) {
  auto* animal = lw.gc().Enemyspawner->get_component_in_children<game::Ai_Damaged>();
  ASSERT_NE(animal, nullptr);
  animal->My_Health = 8.f;
  animal->Damage = 4.f;
  ASSERT_EQ(kit::apply_hits(lw.world, animal->scene_object(), 2), "");
  EXPECT_EQ(lw.log(), (std::vector<std::string>{"Yes Its Working", " 1", " 2", "Yes Its Working",
                                                " 1", " 2", " 3"}));
  EXPECT_EQ(lw.gc().Enemieskilled, 1);
  EXPECT_EQ(lw.gc().Enemytextfield->text, "1 / 2");
}

// The kit's other route: a character that dies as a ragdoll reports a kill.
TEST_F(KitHooks, ARagdollDeathCountsAKill) {
  engine::SceneObject& stag = lw.world.create_object("Stag");
  stag.transform().set_position(ahead_of_eye(10.f));
  stag.add_component<engine::Collider>().shape = engine::BoxShape{};
  auto& health = stag.add_component<kit::CharacterHealth>();
  health.hitPoints = 1.f;
  game::level_parts::wire_kill_reports(lw.world);
  ASSERT_EQ(kit::apply_hits(lw.world, stag, 1), "");
  EXPECT_EQ(lw.logged("Die"), 1);
  EXPECT_EQ(lw.logged("Yes Its Working"), 0) << "no hit handler on it";
  EXPECT_EQ(lw.gc().Enemieskilled, 1);
  EXPECT_EQ(lw.gc().Enemytextfield->text, "1 / 2");
}

TEST_F(KitHooks, PlayerDamageShowsHealthAndDeathLeadsToTheOffer) {
  ASSERT_EQ(kit::damage_player(lw.world, 25.f), "");
  EXPECT_EQ(lw.logged("value 0.75"), 1);
  EXPECT_EQ(lw.gc().PlayerHealth->value(), 0.75f);
  ASSERT_EQ(kit::damage_player(lw.world, 500.f), "");
  EXPECT_EQ(lw.logged("value 0"), 1);
  EXPECT_TRUE(lw.gc().failbool);
  EXPECT_EQ(lw.frames_until([&] { return lw.shown(kSaveLife); }), 9);
}

// Aiming at the ammunition box shows the pickup button; pressing it takes the
// box for the weapon in hand, and the button goes again.
TEST_F(KitHooks, ThePickupButtonFollowsTheReticle) {
  game::GameController& gc = lw.gc();
  engine::SceneObject* box = nullptr;
  for (const auto& g : lw.world.objects())
    if (g->name() == gc.Ammo.at(0)->name() && g->active_self()) box = g.get();
  ASSERT_NE(box, nullptr) << "the spawner put one out";
  EXPECT_FALSE(gc.Pickupbutton->active_self());

  box->transform().set_position(ahead_of_eye(1.5f));
  lw.frame();
  EXPECT_TRUE(gc.Pickupbutton->active_self());

  auto& weapon = *gc.Weapons.at(0)->get_component<kit::Weapon>();
  const std::int32_t before = weapon.ammo;
  lw.press(gc.Pickupbutton);
  lw.frames_until([&] { return !gc.Pickupbutton->active_self(); }, 4);
  EXPECT_FALSE(gc.Pickupbutton->active_self());
  EXPECT_GT(weapon.ammo, before);
}

}  // namespace

namespace {

// The ammunition display shows the weapon in hand as loaded / reserve, and
// follows a shot and a reload.
TEST_F(KitHooks, TheAmmunitionDisplayFollowsTheWeaponInHand) {
  const auto& shown = lw.gc().Ammotextfield->text;
  const auto* state = lw.gc().playerpos.at(0)->get_component<kit::PlayerState>();
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->inventory(), nullptr);
  kit::Weapon* in_hand = state->inventory()->current();
  ASSERT_NE(in_hand, nullptr);
  kit::Weapon& weapon = *in_hand;
  EXPECT_EQ(shown, std::to_string(weapon.magazine) + " / " + std::to_string(weapon.ammo));
  ASSERT_GT(weapon.magazine, 0);
  const std::int32_t loaded = weapon.magazine, reserve = weapon.ammo;
  ASSERT_TRUE(weapon.fire());
  lw.frame();
  EXPECT_EQ(shown, std::to_string(loaded - 1) + " / " + std::to_string(reserve));
  weapon.reload();
  lw.run(5.f);
  EXPECT_EQ(shown, std::to_string(weapon.magazine) + " / " + std::to_string(weapon.ammo));
  EXPECT_NE(weapon.ammo, reserve) << "the reload should have moved rounds";
}

}  // namespace

// The use action aimed at the hunting dog shows the use button and tells the
// dog to stay, then to follow again.
TEST_F(KitHooks, TheUseActionOnTheDogTogglesFollowing) {
  engine::SceneObject* dog = lw.world.find("Hunting Dog");
  ASSERT_NE(dog, nullptr);
  auto* ai = dog->get_component<game::AI>();
  auto* player = lw.gc().playerpos.at(0)->get_component<kit::PlayerState>();
  ASSERT_TRUE(ai->followPlayer) << "it starts at the player's heels";
  for (const bool follows : {false, true}) {
    lw.run(1.f);
    // Its body at eye height, just in front: the nearest thing on the view ray.
    dog->transform().set_position(ahead_of_eye(1.5f) - glm::vec3(0.f, 0.4f, 0.f));
    lw.frame();
    ASSERT_EQ(player->aimed_usable(), dog);
    EXPECT_TRUE(lw.gc().Pickupbutton->active_self());
    player->use();
    EXPECT_EQ(ai->followPlayer, follows);
  }
}
