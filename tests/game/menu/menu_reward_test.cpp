// Reward claims: what each claim pays, failed videos, leftovers, and one claim through the
// real ad manager and simulated network.

#include "menu_fixture.hpp"

using menu_test::Ads;
using menu_test::MenuRun;

namespace {

struct ClaimCase {
  int rew;
  int outcome;            // what the ad manager wrote under "reward"
  int coins;              // afterwards, from 100
  std::vector<int> ammo;  // of weapons 0..4 afterwards
  bool error_shown;
};

TEST(MenuRewards, EachClaimPaysWhatItsNumberSays) {
  const ClaimCase cases[] = {
      {0, 1, 600, {2, 2, 2, 2, 2}, false}, {1, 1, 100, {7, 2, 2, 2, 2}, false},
      {3, 1, 100, {2, 2, 7, 2, 2}, false}, {5, 1, 100, {2, 2, 2, 2, 7}, false},
      {6, 1, 100, {2, 2, 2, 2, 2}, false}, {-1, 1, 100, {2, 2, 2, 2, 2}, false},
      {0, 2, 100, {2, 2, 2, 2, 2}, true},  {3, 2, 100, {2, 2, 2, 2, 2}, true},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE("rew " + std::to_string(c.rew) + " outcome " + std::to_string(c.outcome));
    engine::MemoryStore store;
    store.set_int("Coins", 100);
    MenuRun run(store);
    run.call("Rewards", c.rew);
    EXPECT_EQ(MenuRun::videos_asked(), 1);
    EXPECT_TRUE(run.menu->Video);
    EXPECT_EQ(run.menu->Rewrd, c.rew);
    store.set_int("reward", c.outcome);
    run.frame();
    EXPECT_EQ(store.get_int("Coins", -1), c.coins);
    EXPECT_EQ(run.menu->Coinstext->text, std::to_string(c.coins));
    for (int w = 0; w < 5; ++w) EXPECT_EQ(store.get_int("Ammo" + std::to_string(w), 2), c.ammo[w]);
    EXPECT_EQ(run.menu->videoerror->active_in_hierarchy(), c.error_shown);
    EXPECT_EQ(store.get_int("reward", -1), 0);
    EXPECT_FALSE(run.menu->Video);
  }
}

TEST(MenuRewards, AmmunitionAddsToTheStoredValue) {
  engine::MemoryStore store;
  store.set_int("Ammo2", 13);
  MenuRun run(store);
  run.call("Rewards", 3);
  store.set_int("reward", 1);
  run.frame();
  EXPECT_EQ(store.get_int("Ammo2", -1), 18);
}

TEST(MenuRewards, ClaimWaitsWithoutLimitForAnOutcome) {
  engine::MemoryStore store;
  MenuRun run(store);
  run.call("Rewards", 0);
  run.frames_for(30.f);
  EXPECT_TRUE(run.menu->Video);
  EXPECT_EQ(store.get_int("Coins", -1), -1);
  store.set_int("reward", 1);
  run.frame();
  EXPECT_FALSE(run.menu->Video);
  EXPECT_EQ(store.get_int("Coins", -1), 500);
}

// A 1 already in the store when the claim starts settles it in the next frame: the menu
// controller updates before the scene's reward notice. Without a claim the notice takes
// it and nothing is paid.
TEST(MenuRewards, LeftoverGrantSettlesAClaimOnlyWhenOneIsWaiting) {
  for (const bool claim : {true, false}) {
    SCOPED_TRACE(claim ? "claim waiting" : "no claim");
    engine::MemoryStore store;
    MenuRun run(store);
    store.set_int("reward", 1);
    if (claim) run.call("Rewards", 0);
    run.frame();
    EXPECT_EQ(store.get_int("Coins", 0), claim ? 500 : 0);
    EXPECT_EQ(store.get_int("reward", -1), 0);
    EXPECT_FALSE(run.menu->Video);
  }
}

TEST(MenuRewards, FailedVideoNoticeClosesWithItsButton) {
  engine::MemoryStore store;
  MenuRun run(store);
  run.call("Rewards", 0);
  store.set_int("reward", 2);
  run.frame();
  ASSERT_TRUE(run.menu->videoerror->active_in_hierarchy());
  auto* ok =
      run.menu->videoerror->transform().child(1).scene_object().get_component<engine::Button>();
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->press());
  EXPECT_FALSE(run.menu->videoerror->active_in_hierarchy());
}

TEST(MenuRewards, CoinsSaturateInsteadOfWrapping) {
  engine::MemoryStore store;
  store.set_int("Coins", 2147483400);
  MenuRun run(store);
  run.call("Rewards", 0);
  store.set_int("reward", 1);
  run.frame();
  EXPECT_EQ(store.get_int("Coins", 0), 2147483647);
}

// Through the real ad manager: a video asked for before any has loaded fails to play and
// shows the notice; one asked for after loading is granted and pays exactly once, though
// the ad manager writes its grant twice (on showing and on the reward).
TEST(MenuRewardsWithNetwork, FailedThenGrantedVideo) {
  engine::MemoryStore store;
  MenuRun run(store, Ads::Answering);
  run.call("Rewards", 0);
  run.frames_for(0.3f);
  EXPECT_TRUE(run.menu->videoerror->active_in_hierarchy());
  EXPECT_FALSE(run.menu->Video);
  EXPECT_EQ(store.get_int("reward", -1), 0);

  run.frames_for(2.f);  // a new video loads
  run.call("Rewards", 0);
  run.frames_for(6.f);
  EXPECT_FALSE(run.menu->Video);
  EXPECT_EQ(store.get_int("Coins", -1), 500);
  EXPECT_EQ(run.menu->Coinstext->text, "500");
  EXPECT_EQ(store.get_int("reward", -1), 0);
}

}  // namespace
