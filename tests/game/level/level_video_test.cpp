#include <gtest/gtest.h>

#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/kit/player/weapon.hpp"

namespace {

using test::LevelWorld;

enum Panel { kIntro, kHud, kPause, kFailed, kComplete, kSaveLife, kLoading, kOverlay };

int active_environment(const game::GameController& gc) {
  for (std::size_t i = 0; i < gc.Environments.size(); ++i)
    if (gc.Environments[i]->active_self()) return static_cast<int>(i);
  return -1;
}

// Plays to the save-life offer with `kills` made and the weapon's reserve
// spent down to 1.
void to_save_life(LevelWorld& lw, std::int32_t kills) {
  lw.to_play();
  lw.run(1.f);
  lw.gc().Enemieskilled = kills;
  lw.gc().Weapons.at(0)->get_component<kit::Weapon>()->ammo = 1;
  lw.gc().failbool = true;
  lw.frames_until([&] { return lw.shown(kSaveLife); });
  ASSERT_TRUE(lw.shown(kSaveLife));
}

engine::SceneObject& object(LevelWorld& lw, const char* name) {
  engine::SceneObject* g = lw.world.find_any(name);
  if (g == nullptr) throw engine::MissingReference(name);
  return *g;
}

TEST(LevelVideo, AGrantedVideoReloadsWithTheKillsCarried) {
  LevelWorld lw(7, {{"Level", 4}, {"Ammo0", 6}});
  to_save_life(lw, 3);
  const engine::Handle<game::GameController> first = &lw.gc();
  const int first_environment = active_environment(lw.gc());

  lw.press(&object(lw, "WatchVideoButton"));
  EXPECT_EQ(lw.time_scale(), 1.f);
  ASSERT_GT(lw.frames_until([&] { return !first.alive(); }), 0) << "the level reloads";
  // The reload frame wrote the carried kills, then cleared the outcome.
  std::size_t at = lw.store.writes.size();
  for (std::size_t i = 0; i < lw.store.writes.size(); ++i)
    if (lw.store.writes[i] == std::pair<std::string, std::int32_t>{"Enemykilled", 3}) at = i;
  ASSERT_LT(at + 1, lw.store.writes.size());
  EXPECT_EQ(lw.store.writes[at + 1], (std::pair<std::string, std::int32_t>{"reward", 0}));

  lw.frame();  // the new attempt's start-up
  game::GameController& gc = lw.gc();
  EXPECT_EQ(gc.Enemieskilled, 3);
  EXPECT_EQ(lw.store.get_int("Enemykilled", -1), 0);
  EXPECT_EQ(lw.store.get_int("reward", -1), 0);
  EXPECT_EQ(gc.Weapons.at(0)->get_component<kit::Weapon>()->ammo, 6)
      << "the reserve saved before the attempt";
  EXPECT_NE(active_environment(gc), first_environment);
  EXPECT_EQ(lw.store.get_int("Coins", 0), 0) << "nothing is paid for an attempt that goes on";
}

TEST(LevelVideo, AFailedVideoShowsTheErrorAndKeepsTheOffer) {
  LevelWorld lw;
  to_save_life(lw, 0);
  ASSERT_TRUE(adsdk::AdNetworkHost::network().apply_words("rewarded-outcome fails-to-play").ok());
  const engine::Handle<game::GameController> controller = &lw.gc();

  lw.press(&object(lw, "WatchVideoButton"));
  ASSERT_GT(lw.frames_until([&] { return lw.gc().videoerror->active_self(); }), 0);
  EXPECT_EQ(lw.store.get_int("reward", -1), 0);
  EXPECT_TRUE(lw.shown(kSaveLife));
  lw.run(10.f);
  EXPECT_TRUE(controller.alive()) << "no reload";

  // The player may still skip.
  lw.press(&object(lw, "SkipVideoButton"));
  EXPECT_GT(lw.frames_until([&] { return lw.shown(kFailed); }), 0);
}

// The offer is made once per attempt: a second death in the same attempt
// schedules nothing.
TEST(LevelVideo, TheOfferIsMadeOncePerAttempt) {
  LevelWorld lw;
  to_save_life(lw, 0);
  lw.press(&object(lw, "SkipVideoButton"));
  lw.run(1.f);
  lw.gc().failbool = true;
  lw.frame();
  EXPECT_TRUE(lw.gc().failbool) << "not taken in again";
  EXPECT_FALSE(lw.gc().is_invoking("SaveLife"));
}

}  // namespace
