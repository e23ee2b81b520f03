// A level animal carries the hit handler and the kit's character health:
// whichever route reaches its kill first counts it, once, and the other
// stays silent. The dog's kills go through the health and count the same.

#include <gtest/gtest.h>

#include "game/ai/ai.hpp"
#include "game/content/animals.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/script_hooks.hpp"

namespace {

using test::LevelWorld;

struct KillOnce : ::testing::Test {
  LevelWorld lw{7, {{"Level", 3}}};  // a goal of 4: one kill does not end the level
  void SetUp() override {
    lw.to_play();
    lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
    lw.frame();
    engine::debug_log().clear_capture();
  }
};

TEST_F(KillOnce, EachAnimalIsCountedOnceWhicheverRouteKillsIt) {
  struct Case {
    const char* name;
    float handler_health;  // the hit handler's, at 50 a hit
    float kit_health;      // the character health's, at the rifle's 60 a hit
    int hits;
    int dies_logged;  // "Die": the ragdoll route reported the kill
  };
  const Case cases[] = {
      {"the hit handler first", 50.f, 1e6f, 3, 0},
      {"the character health first", 1e6f, 100.f, 3, 1},
      {"both in the same hit", 50.f, 60.f, 1, 0},
  };
  int kills = 0;
  for (const Case& c : cases) {
    auto* handler = lw.gc().Enemyspawner->get_component_in_children<game::Ai_Damaged>();
    ASSERT_NE(handler, nullptr) << c.name;
    engine::SceneObject& animal = handler->scene_object();
    auto* health = animal.get_component<kit::CharacterHealth>();
    ASSERT_NE(health, nullptr) << c.name;
    handler->Damage = 50.f;
    handler->My_Health = c.handler_health;
    health->hitPoints = c.kit_health;
    engine::debug_log().clear_capture();
    // Hits go on after the kill until the body stops taking them.
    for (int i = 0; i < c.hits && !handler->kill_claimed(); ++i)
      kit::apply_hits(lw.world, animal, 1);
    handler->Get_Damage();  // a late hit on the dead animal
    ++kills;
    EXPECT_EQ(lw.gc().Enemieskilled, kills) << c.name;
    EXPECT_EQ(lw.logged("Die"), c.dies_logged) << c.name;
    lw.run(11.f);  // the ragdoll's body and the carcass go
  }
}

TEST_F(KillOnce, TheDogsStrikesKillThroughTheHealthAndCount) {
  auto* handler = lw.gc().Enemyspawner->get_component_in_children<game::Ai_Damaged>();
  ASSERT_NE(handler, nullptr);
  engine::SceneObject* dog = lw.world.find("Hunting Dog");
  ASSERT_NE(dog, nullptr);
  ASSERT_EQ(dog->get_component<game::AI>()->factionNum, 1);
  auto* health = handler->scene_object().get_component<kit::CharacterHealth>();
  health->apply_damage(health->hitPoints, dog);
  EXPECT_EQ(lw.gc().Enemieskilled, 1);
  EXPECT_EQ(lw.logged("Die"), 1);
  EXPECT_EQ(lw.gc().Enemytextfield->text, "1 / 4");
  handler->Get_Damage();
  handler->Get_Damage();
  EXPECT_EQ(lw.gc().Enemieskilled, 1) << "the hit handler's route is over too";
}

}  // namespace

namespace {

// From level index 3 on the spawner below the animal spawner sends hunters,
// one every 20 s of play; below that it sends none. Every other placed animal
// patrols a route of the environment shown.
TEST(LevelAnimals, HuntersFromLevelThreeAndPatrolsOnTheShownGround) {
  struct Case {
    std::int32_t level;
    bool hunters;
  };
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    LevelWorld lw{7, {{"Level", c.level}}};
    lw.to_play();
    lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
    lw.run(game::kHunterDelay + 1.f);
    int hunters = 0, patrollers = 0;
    for (engine::Behaviour* b : lw.world.behaviours_of("AI")) {
      auto* ai = static_cast<game::AI*>(b);
      if (!ai->is_active_and_enabled()) continue;
      if (ai->huntPlayer) ++hunters;
      if (const kit::WaypointGroup* route = ai->patrolRoute.get()) {
        ++patrollers;
        // The route belongs to the environment shown.
        EXPECT_TRUE(route->scene_object().active_in_hierarchy()) << "level " << c.level;
      }
    }
    EXPECT_EQ(hunters > 0, c.hunters) << "level " << c.level;
    EXPECT_GT(patrollers, 0) << "level " << c.level;
  }
}

}  // namespace
