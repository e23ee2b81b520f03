// A level larger than the herd that is out at once: the herd keeper brings
// the rest of the level's animals in as animals fall, so the level can still
// be won, while the scene holds no more than the herd.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/ai.hpp"
#include "game/ai/herd_keeper.hpp"
#include "game/ai/patrol_routes.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace {

using test::LevelWorld;

constexpr std::int32_t kLevel = 60;  // a kill goal of 61, twice the herd out at once
constexpr std::int32_t kOut = 32;
constexpr int kComplete = 4;  // the controller's panel index

struct Herd : ::testing::Test {
  LevelWorld lw{7, {{"Level", kLevel}}};
  game::HerdKeeper* keeper = nullptr;

  void SetUp() override {
    lw.to_play();
    lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
    keeper = lw.gc().Enemyspawner->get_component<game::HerdKeeper>();
    ASSERT_NE(keeper, nullptr);
    lw.frame();
  }

  // The first animal of the herd still out, and which member holds it.
  std::size_t first_out() const {
    for (std::size_t i = 0; i < keeper->herd.size(); ++i)
      if (keeper->herd[i].animal.get() != nullptr) return i;
    return keeper->herd.size();
  }
  // One shot that takes all its health, through its hit handler.
  static void shoot_dead(engine::SceneObject& animal) {
    auto* handler = animal.get_component<game::Ai_Damaged>();
    ASSERT_NE(handler, nullptr);
    handler->Damage = handler->My_Health + 1.f;
    handler->Get_Damage();
  }
  std::size_t animals_in_scene() const {
    std::vector<game::Ai_Damaged*> animals;
    lw.gc().Enemyspawner->get_components_in_children(animals, true);
    return animals.size();
  }
  const engine::SceneObject& shown_environment() const {
    for (const auto& root : lw.gc().Environments)
      if (root->active_self()) return *root;
    throw engine::MissingReference("no environment shown");
  }
  float above_shown_ground(const engine::SceneObject& g) const {
    const engine::SceneObject& terrain = shown_environment().transform().child(0).scene_object();
    const auto& collider = *terrain.get_component<engine::Collider>();
    const auto& field = *std::get<engine::HeightfieldShape>(collider.shape).field;
    const glm::vec3 p = g.transform().position();
    return p.y - field.height_at(p.x, p.z);
  }
};

TEST_F(Herd, EachFallenAnimalMakesWayForOneOfTheReserveUntilItIsSpent) {
  game::GameController& gc = lw.gc();
  const std::int32_t goal = gc.kill_goal();
  ASSERT_EQ(keeper->alive(), kOut);
  const std::int32_t supply = kOut + keeper->reserve;
  ASSERT_GE(supply, goal);
  const auto* routes = shown_environment().get_component<game::PatrolRoutes>();
  ASSERT_NE(routes, nullptr);
  const glm::vec3 player = lw.world.find_with_tag("Player")->transform().position();
  for (std::int32_t kill = 1; kill <= goal; ++kill) {
    SCOPED_TRACE(kill);
    const std::size_t i = first_out();
    ASSERT_LT(i, keeper->herd.size());
    const game::HerdKeeper::Member before = keeper->herd[i];
    const std::string breed = before.animal->name();
    shoot_dead(*before.animal);
    lw.frame();  // the animal goes at the end of the frame
    lw.frame();  // and the keeper sees the gap in the next
    ASSERT_EQ(gc.Enemieskilled, kill);
    const std::int32_t left = supply - kill;
    EXPECT_EQ(keeper->alive(), std::min(kOut, left));
    EXPECT_LE(animals_in_scene(), static_cast<std::size_t>(kOut));
    if (left < kOut) continue;  // the reserve is spent
    const engine::SceneObject* newcomer = keeper->herd[i].animal.get();
    ASSERT_NE(newcomer, nullptr);
    EXPECT_NE(newcomer, before.animal.get());
    EXPECT_EQ(newcomer->name(), breed);
    EXPECT_TRUE(newcomer->active_in_hierarchy());
    EXPECT_EQ(&newcomer->transform().parent()->scene_object(), gc.Enemyspawner.get());
    // On this environment's ground: its agent has set it onto the navigation
    // mesh by now, which lies within a hand's breadth of the terrain.
    EXPECT_NEAR(above_shown_ground(*newcomer), 0.f, 0.25f);
    const glm::vec3 at = newcomer->transform().position();
    EXPECT_GE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(player.x, player.z)),
              keeper->minFromPlayer);
    // A patroller's place is taken by one that walks a route of the ground shown.
    const game::AI& ai = *newcomer->get_component<game::AI>();
    EXPECT_EQ(ai.standWatch, !before.patrols);
    if (before.patrols) {
      bool on_shown_route = false;
      for (const auto& r : routes->routes) on_shown_route |= r == ai.patrolRoute;
      EXPECT_TRUE(on_shown_route);
    }
  }
  EXPECT_GT(lw.frames_until([&] { return lw.shown(kComplete); }), 0) << "the level is won";
}

TEST_F(Herd, NoAnimalComesInWhileTheGameIsPaused) {
  const std::int32_t reserve = keeper->reserve;
  shoot_dead(*keeper->herd[0].animal);
  lw.world.clock().set_time_scale(0.f);
  for (int i = 0; i < 30; ++i) lw.frame();
  EXPECT_EQ(keeper->alive(), kOut - 1);
  EXPECT_EQ(keeper->reserve, reserve);
  lw.world.clock().set_time_scale(1.f);
  lw.frame();
  EXPECT_EQ(keeper->alive(), kOut);
  EXPECT_EQ(keeper->reserve, reserve - 1);
}

}  // namespace
