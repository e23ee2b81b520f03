#include <functional>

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

// The ad network stands still: only the test writes "reward", in the frame it chooses.
void silence_ads(LevelWorld& lw) {
  adsdk::AdNetworkHost::ensure(lw.world).set_enabled(false);
}

// Releases the touch button "Pause" in the next frame.
void release_pause_next_frame(LevelWorld& lw) {
  lw.world.input().touch().set_button("Pause", true);
  lw.frame();
  lw.world.input().touch().set_button("Pause", false);
}

// Every load the controller asks for runs the next attempt at normal speed, whatever
// else stops time in the frame of the request.
TEST(LevelVideo, TheNextAttemptNeverStartsFrozen) {
  struct Case {
    const char* name;
    // Brings the level to the frame in which the controller asks for the load.
    std::function<void(LevelWorld&)> to_load_frame;
  };
  const Case cases[] = {
      {"the pause button is released as the reward arrives",
       [](LevelWorld& lw) {
         to_save_life(lw, 0);
         silence_ads(lw);
         lw.press(&object(lw, "WatchVideoButton"));
         release_pause_next_frame(lw);
         lw.store.set_int("reward", 1);
       }},
      {"Complete falls due as the reward arrives",
       [](LevelWorld& lw) {
         silence_ads(lw);
         lw.to_play();
         lw.gc().Enemieskilled = lw.gc().kill_goal();
         lw.frame();  // Complete is due 3 s from here
         lw.run(0.5f);
         lw.gc().failbool = true;  // taken in 0.75 s after the goal: SaveLife comes 0.25 s
                                   // before Complete
         lw.frames_until([&] { return lw.shown(kSaveLife); });
         ASSERT_TRUE(lw.gc().is_invoking("Complete"));
         lw.press(&object(lw, "WatchVideoButton"));
         lw.store.set_int("reward", 1);  // the next frame also brings Complete due
       }},
      {"the pause button is released in the frame of a restart",
       [](LevelWorld& lw) {
         lw.to_play();
         ASSERT_TRUE(lw.world.call_operation(lw.gc(), "Pause"));
         release_pause_next_frame(lw);
         lw.press(&object(lw, "RestartButton"));  // the pause panel's, the first one made
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld lw;
    c.to_load_frame(lw);
    if (::testing::Test::HasFatalFailure()) return;
    const engine::Handle<game::GameController> before = &lw.gc();
    lw.frame();
    ASSERT_FALSE(before.alive()) << "the level reloads at the end of this frame";
    EXPECT_EQ(lw.time_scale(), 1.f);
    EXPECT_EQ(lw.store.get_int("Level", 0), 0) << "no completion ran in the reload frame";
    EXPECT_GT(lw.frames_until([&] { return lw.gc().Startbtn->active_self(); }), 0)
        << "the new attempt reaches its start button";
  }
}

// The goal is reached, the player dies within the same seconds, and Complete runs while
// the video asked for is still to come; then the video is granted. Complete has paid the
// attempt's kill, so the reload carries nothing: each of the two kills is paid once.
TEST(LevelVideo, AKillIsPaidOnceWhenCompleteRunsBeforeTheVideoIsGranted) {
  LevelWorld lw;
  silence_ads(lw);
  lw.to_play();
  lw.gc().Enemieskilled += 1;  // goal 1: Complete is due 3 s from this frame
  lw.frame();
  lw.run(0.5f);
  lw.gc().failbool = true;
  lw.frames_until([&] { return lw.shown(kSaveLife); });
  lw.press(&object(lw, "WatchVideoButton"));
  lw.frames_until([&] { return lw.shown(kComplete); });
  EXPECT_EQ(lw.store.get_int("Level", 0), 1);
  EXPECT_EQ(lw.store.get_int("Coins", 0), 50);
  EXPECT_EQ(lw.store.get_int("TotalKills", 0), 1);

  const engine::Handle<game::GameController> first = &lw.gc();
  lw.store.set_int("reward", 1);
  lw.frame();
  ASSERT_FALSE(first.alive()) << "the granted video reloads the level";
  EXPECT_EQ(lw.store.get_int("Enemykilled", -1), 0) << "nothing left to carry";
  EXPECT_EQ(lw.time_scale(), 1.f);

  // The next attempt (level index 1, goal 2): one more kill, then a loss.
  lw.to_play();
  EXPECT_EQ(lw.gc().Enemieskilled, 0);
  lw.gc().Enemieskilled += 1;
  lw.gc().failbool = true;
  lw.frames_until([&] { return lw.shown(kSaveLife); });
  lw.press(&object(lw, "SkipVideoButton"));
  ASSERT_GT(lw.frames_until([&] { return lw.shown(kFailed); }), 0);
  EXPECT_EQ(lw.store.get_int("TotalKills", 0), 2);
  EXPECT_EQ(lw.store.get_int("Coins", 0), 100);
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
