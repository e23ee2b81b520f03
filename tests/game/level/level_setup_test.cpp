/*
 * Runs level start-up under chosen seeds and saved values and checks what it leaves behind: the
 * environment drawn, the store writes, the placement of player and group, the armed weapon, the
 * health bar and the herd's size. Each test builds a LevelWorld, which builds the scene but does
 * not start it. The first frame runs the controller's start-up, so presets and trimmed lists have
 * to be in place before it. After that frame, or after to_play for what happens when play begins,
 * the tests read the controller's fields, the store and the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/ai/herd_keeper.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/environment_look.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/items_spawner.hpp"
#include "level_fixture.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/player/weapon.hpp"

namespace {

using test::LevelWorld;

// Passed to LevelWorld::shown as a panel index, so the order has to match the controller's panel
// list.
enum Panel { kIntro, kHud, kPause, kFailed, kComplete, kSaveLife, kLoading, kOverlay };

// Returns the index of the active environment, or -1 when none is. The scan goes on past the first
// match so that a second active one fails the expectation.
int active_environment(const game::GameController& gc) {
  int found = -1;
  for (std::size_t i = 0; i < gc.Environments.size(); ++i)
    if (gc.Environments[i]->active_self()) {
      EXPECT_EQ(found, -1) << "one environment at a time";
      found = static_cast<int>(i);
    }
  return found;
}

TEST(LevelSetup, EachLoadDrawsAnEnvironmentOtherThanThePreviousOne) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    LevelWorld lw(seed);
    int previous = 0;  // what an empty store reads
    // The controller is fetched again on each pass because Restart reloads the scene.
    for (int load = 0; load < 6; ++load) {
      lw.frame();
      const game::GameController& gc = lw.gc();
      const int chosen = active_environment(gc);
      // Fatal on purpose: -1 passed to at() below would turn into a huge index and throw.
      ASSERT_GE(chosen, 0);
      EXPECT_NE(chosen, previous) << "load " << load;
      EXPECT_EQ(lw.store.get_int("PreviousEnvironment", -1), chosen);
      // Effects and skyboxes run parallel to the environments, so one index picks all three.
      for (std::size_t i = 0; i < gc.EnvironmentEffect.size(); ++i)
        EXPECT_EQ(gc.EnvironmentEffect[i]->active_self(), static_cast<int>(i) == chosen);
      const auto& look = lw.world.system<engine::RenderState>();
      EXPECT_EQ(look.skybox, gc.EnvironmentSkybox.at(chosen));
      ASSERT_TRUE(look.skybox->has_color("_Tint"));
      const auto* env_look = gc.Environments.at(chosen)->get_component<game::EnvironmentLook>();
      ASSERT_NE(env_look, nullptr);
      EXPECT_EQ(look.fog_density, env_look->fog_density);
      previous = chosen;
      lw.gc().Restart();
      lw.frame();  // the reload happens at the end of this frame
    }
  }
}

// With one environment there is nothing else to draw: it is taken as it is.
// With two, the draw still avoids the previous one.
TEST(LevelSetup, FewEnvironmentsStillStart) {
  struct Case {
    std::size_t keep;
    std::int32_t previous;
    int expected;
  };
  // Keeping one with previous 0 must still give 0, a repeat; keeping two must give the one that is
  // not the previous. The outcome is forced, so it has to hold for every seed.
  for (const Case c : {Case{1, 0, 0}, Case{2, 1, 0}, Case{2, 0, 1}}) {
    for (std::uint64_t seed : {1u, 9u, 23u}) {
      SCOPED_TRACE(testing::Message() << c.keep << " kept, previous " << c.previous);
      LevelWorld lw(seed, {{"PreviousEnvironment", c.previous}});
      game::GameController& gc = lw.gc();
      // The parallel lists are cut to the same length, and before the first frame, since start-up
      // makes its draw there.
      gc.Environments.resize(c.keep);
      gc.EnvironmentEffect.resize(c.keep);
      gc.EnvironmentSkybox.resize(c.keep);
      lw.frame();
      EXPECT_EQ(active_environment(gc), c.expected);
      EXPECT_EQ(lw.store.get_int("PreviousEnvironment", -1), c.expected);
      EXPECT_TRUE(lw.shown(kIntro)) << "start-up went on to loadingwait";
    }
  }
}

TEST(LevelSetup, NoEnvironmentEndsStartUpAtThatStep) {
  LevelWorld lw(7, {{"Enemykilled", 3}});
  game::GameController& gc = lw.gc();
  gc.Environments.clear();
  lw.frame();
  EXPECT_EQ(game::GameController::_instance.get(), &gc) << "the steps before stay done";
  // The default of -1 comes back because the key was never written.
  EXPECT_EQ(lw.store.get_int("PreviousEnvironment", -1), -1);
  // A full start-up sets this key to 0, so the preset 3 surviving shows that step was not reached.
  EXPECT_EQ(lw.store.get_int("Enemykilled", -1), 3) << "later steps do not run";
  EXPECT_TRUE(lw.shown(kLoading));
  bool reported = false;
  for (const std::string& line : lw.log())
    reported |= line.find("missing reference in GameController") != std::string::npos;
  EXPECT_TRUE(reported);
  // A normal start hides the loading panel in its first frame; the extra 5 s show that nothing
  // scheduled hides it later.
  lw.run(5.f);
  EXPECT_TRUE(lw.shown(kLoading));
}

TEST(LevelSetup, StartUpTakesTheCarriedKillsAndWritesInOrder) {
  LevelWorld lw(7, {{"Enemykilled", 3}, {"PreviousEnvironment", 2}});
  lw.frame();
  // Counted from the first write. The presets do not appear in the list, only what start-up itself
  // wrote.
  EXPECT_EQ(lw.store.keys_since(0),
            (std::vector<std::string>{"PreviousEnvironment", "Enemykilled"}));
  EXPECT_EQ(lw.gc().Enemieskilled, 3);
  // Cleared once taken, so the same kills are not carried into a later start as well.
  EXPECT_EQ(lw.store.get_int("Enemykilled", -1), 0);
}

// The rig and the group move to the same drawn placement when play starts.
TEST(LevelSetup, PlayerAndGroupShareTheDrawnPlacement) {
  std::set<std::size_t> drawn;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    LevelWorld lw(seed);
    lw.to_play();
    const game::GameController& gc = lw.gc();
    const glm::vec3 rig = gc.playerpos.at(0)->transform().position();
    const glm::vec3 group = gc.friendliespos.at(0)->transform().position();
    // The size stands for "not found". The search starts at 1 because entry 0 is the rig itself
    // and would match its own position.
    std::size_t k = gc.playerpos.size();
    for (std::size_t i = 1; i < gc.playerpos.size(); ++i)
      if (gc.playerpos[i]->transform().position() == rig) k = i;
    if (k == gc.playerpos.size()) k = 0;  // nothing else there: it stayed
    EXPECT_EQ(group, gc.friendliespos.at(k)->transform().position());
    const glm::quat a = gc.playerpos.at(0)->transform().rotation();
    const glm::quat b = gc.playerpos.at(k)->transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; only
    // its magnitude counts.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f);
    drawn.insert(k);
  }
  EXPECT_GT(drawn.size(), 2u) << "the seeds should draw several placements";
}

// The terrain of the environment shown, and how far `g` stands above it.
float above_shown_ground(const game::GameController& gc, const engine::SceneObject& g) {
  const int shown = active_environment(gc);
  EXPECT_GE(shown, 0);
  const engine::SceneObject& terrain =
      gc.Environments.at(shown)->transform().child(0).scene_object();
  EXPECT_EQ(terrain.name(), "Terrain");
  const auto* collider = terrain.get_component<engine::Collider>();
  EXPECT_NE(collider, nullptr);
  const auto& field = *std::get<engine::HeightfieldShape>(collider->shape).field;
  const glm::vec3 p = g.transform().position();
  return p.y - field.height_at(p.x, p.z);
}

TEST(LevelSetup, DrawingPlacementZeroLeavesEverythingWhereTheSceneHasIt) {
  LevelWorld lw;
  game::GameController& gc = lw.gc();
  gc.playerpos.resize(1);  // the only draw is 0
  const glm::vec3 rig = gc.playerpos[0]->transform().position();
  const glm::vec3 group = gc.friendliespos[0]->transform().position();
  lw.to_play();
  // Only set down onto the shown environment's ground, never carried elsewhere.
  for (const auto& [now, before] :
       {std::pair{gc.playerpos[0]->transform().position(), rig},
        std::pair{gc.friendliespos[0]->transform().position(), group}}) {
    // Only x and z are compared, because setting down onto the ground may change y.
    EXPECT_EQ(now.x, before.x);
    EXPECT_EQ(now.z, before.z);
  }
  EXPECT_NEAR(above_shown_ground(gc, *gc.playerpos[0]), 0.f, 0.05f);
}

// The scene stands everything on the highest terrain; whichever environment is
// drawn, the player starts on its ground, and the animals, the friendly group
// and the pickup spawner stand where that ground is.
TEST(LevelSetup, WhatStandsOnTheGroundStandsOnTheShownTerrain) {
  std::set<int> shown;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    LevelWorld lw(seed);
    lw.to_play();
    const game::GameController& gc = lw.gc();
    shown.insert(active_environment(gc));
    EXPECT_NEAR(above_shown_ground(gc, *gc.playerpos.at(0)), 0.f, 0.05f) << "the player";
    for (const auto& spot : gc.friendliespos)
      EXPECT_NEAR(above_shown_ground(gc, *spot), 0.f, 1e-3f) << spot->name();
    const engine::Transform& animals = gc.Enemyspawner->transform();
    // Without any animals the loop below would pass without checking anything.
    ASSERT_GT(animals.child_count(), 0u);
    for (std::size_t i = 0; i < animals.child_count(); ++i)
      EXPECT_NEAR(
          above_shown_ground(gc, animals.child(static_cast<std::ptrdiff_t>(i)).scene_object()), 0.f,
          1e-3f);
    // The pickup spawner is expected 0.3 above the ground, not on it.
    EXPECT_NEAR(above_shown_ground(gc, *gc.ammospawner), 0.3f, 1e-3f);
  }
  EXPECT_GT(shown.size(), 1u) << "the seeds should show several environments";
}

TEST(LevelSetup, ArmsTheSelectedWeaponAndFeedsItsPickups) {
  struct Case {
    std::map<std::string, std::int32_t> preset;
    int weapon;
    std::int32_t ammo;
  };
  // An empty store arms weapon 0 with 2 rounds. In the second case Ammo0 = 40 is a decoy: weapon 2
  // must take its 11 from its own key.
  const Case cases[] = {{{}, 0, 2}, {{{"weapon", 2}, {"Ammo2", 11}, {"Ammo0", 40}}, 2, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    LevelWorld lw(7, c.preset);
    lw.frame();
    const game::GameController& gc = lw.gc();
    EXPECT_EQ(gc.Weaponselected, c.weapon);
    for (std::size_t i = 0; i < gc.Weapons.size(); ++i) {
      const auto* w = gc.Weapons[i]->get_component<kit::Weapon>();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->owned, static_cast<int>(i) == c.weapon) << "weapon " << i;
    }
    EXPECT_EQ(gc.Weapons.at(c.weapon)->get_component<kit::Weapon>()->ammo, c.ammo);
    const auto* spawner = gc.ammospawner->get_component<game::ItemsSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->NPCTemplate, gc.Ammo.at(c.weapon));
    // The first pickup is out during the intro: a copy of that weapon's box.
    lw.frame();
    // Copies are recognised by the template's name; inactive objects of that name are not counted.
    int copies = 0;
    for (const auto& g : lw.world.objects())
      copies += g->name() == gc.Ammo.at(c.weapon)->name() && g->active_self();
    EXPECT_EQ(copies, 1);
  }
}

TEST(LevelSetup, HealthShowsAsAFractionAndIsLoggedInShortestForm) {
  struct Case {
    float h;
    const char* line;
    float shown;
  };
  // Shortest form means the fewest digits that read back as the same float: 0.1f gives 0.1, while
  // a third needs 0.33333334.
  const Case cases[] = {
      {0.5f, "value 0.5", 0.5f}, {1.f, "value 1", 1.f},
      {0.1f, "value 0.1", 0.1f}, {1.f / 3.f, "value 0.33333334", 1.f / 3.f},
      {0.f, "value 0", 0.f},
  };
  LevelWorld lw;
  lw.frame();
  for (const Case& c : cases) {
    lw.gc().UpdateHealth(c.h);
    // Reads the last log line, so UpdateHealth must log nothing after the value.
    EXPECT_EQ(lw.log().back(), c.line);
    EXPECT_EQ(lw.gc().PlayerHealth->value(), c.shown);
  }
}

}  // namespace

namespace {

// Enough animals for the kill goal of any level, with at most 32 of them out
// at once and the rest held back for the herd keeper; a saved level of absurd
// size still has a bounded supply.
TEST(LevelSetup, TheHerdIsLargeEnoughForTheGoalAndBoundedInTheScene) {
  // Supply is the animals in the scene plus the keeper's reserve. At level 400 the goal is 401, so
  // at least 403 are needed; with 32 out, the reserve must be 371 to 384. At level 29 the goal of
  // 30 plus two just fills the 32 places, leaving a reserve of 0.
  struct Case {
    std::int32_t level;
    std::size_t out_at_least, out_at_most;
    std::int64_t supply_at_least, supply_at_most;
  };
  // The supply covers the goal plus two at every level: the top one too.
  const Case cases[] = {{0, 1, 16, 1, 16},       {20, 21, 32, 21, 32},
                        {29, 32, 32, 32, 32},    {60, 32, 32, 61, 80},
                        {400, 32, 32, 403, 416}, {2147483647, 32, 32, 2147483647, 2147483679}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelWorld lw(7, {{"Level", c.level}});
    // No frame has run yet, so this counts the herd as the scene builds it.
    std::vector<game::Ai_Damaged*> animals;
    lw.gc().Enemyspawner->get_components_in_children(animals, true);
    EXPECT_GE(animals.size(), c.out_at_least);
    EXPECT_LE(animals.size(), c.out_at_most);
    const auto* keeper = lw.gc().Enemyspawner->get_component<game::HerdKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->herd.size(), animals.size());
    // Summed in 64 bits because the top case may reach 2147483679, past the 32-bit maximum of
    // 2147483647.
    const std::int64_t supply = static_cast<std::int64_t>(animals.size()) + keeper->reserve;
    EXPECT_GE(supply, c.supply_at_least);
    EXPECT_LE(supply, c.supply_at_most);
  }
}

}  // namespace
