/*
 * Drives the manager's interstitial path in a simulated world. A show with an ad loaded raises the
 * overlay and starts a timed break, and the network is asked to show the ad only when that break
 * ends. The tests open the menu, step frames or seconds, then compare log lines, the manager's
 * flags, the overlay and the network's counters. Settings and scenes have to be changed before
 * open_menu, while steering of the network comes after it.
 */
#include "ads_world.hpp"

namespace {

using adsdk::AdFormat;
using test::with_unit;

const std::string kUnit(game::kInterstitialUnitAndroid);

class Interstitial : public test::AdsWorld {};

TEST_F(Interstitial, ShowTwiceWithOneLoadedStartsOneBreakThenOnlyLogs) {
  open_menu();
  settle();
  clear_lines();
  ASSERT_TRUE(call("AdManager", "ShowInterstitial"));
  ASSERT_TRUE(call("AdManager", "ShowInterstitial"));
  const std::string shown = with_unit("showing interstitial with AdUnit: ", kUnit);
  EXPECT_EQ(lines(), (std::vector<std::string>{shown, shown}));
  // The first show uses up the loaded flag. The second call therefore finds nothing loaded and
  // only logs, which is why both lines are the same and one break runs.
  EXPECT_FALSE(manager().intestetialloaded);
  EXPECT_TRUE(manager().ad_break_running());
  EXPECT_TRUE(overlay().active_self());
  EXPECT_EQ(net().counters(AdFormat::Interstitial).shows, 0) << "the break shows no ad itself";

  // The break lasts IntestetailAdbreakDelay (2 s by the settings).
  seconds(1.9);
  EXPECT_TRUE(overlay().active_self());
  // 1.9 s is still inside the 2 s break and 1.9 + 0.2 = 2.1 s is past it, which leaves 0.1 s
  // either side for the size of a frame.
  seconds(0.2);
  EXPECT_FALSE(overlay().active_self());
  EXPECT_FALSE(manager().ad_break_running());
  // The network reports the ad as showing a frame after the break asks for it.
  frames(1);
  EXPECT_TRUE(net().showing(AdFormat::Interstitial));
  EXPECT_EQ(net().counters(AdFormat::Interstitial).shows, 1);
  EXPECT_EQ(count_lines(with_unit("requesting interstitial with AdUnit: ", kUnit)), 1)
      << "a new request follows the show";
  EXPECT_FALSE(any_missing_reference());
}

TEST_F(Interstitial, ShowWithNoneLoadedOnlyLogsUntilALoadedEvent) {
  open_menu();
  frames(1);
  steer("fill interstitial no");
  seconds(3);
  ASSERT_FALSE(manager().intestetialloaded);
  // Retries raise this count as time passes, so it is read just before the show and compared with
  // no time stepped in between; a rise could come only from the show.
  const int requests = net().counters(AdFormat::Interstitial).requests;
  clear_lines();
  manager().ShowInterstitial();
  EXPECT_EQ(lines(),
            (std::vector<std::string>{with_unit("showing interstitial with AdUnit: ", kUnit)}));
  EXPECT_EQ(net().counters(AdFormat::Interstitial).requests, requests) << "no new request";
  EXPECT_FALSE(overlay().active_self());
  EXPECT_FALSE(manager().ad_break_running());

  // The failures are retried at once, so a fill arrives once the network has one.
  steer("fill interstitial yes");
  wait_interstitial_loaded();
  manager().ShowInterstitial();
  EXPECT_TRUE(manager().ad_break_running());
  EXPECT_TRUE(overlay().active_self());
}

TEST_F(Interstitial, ZeroSecondBreakShowsTheAdInTheNextFrame) {
  // Has to be set before the menu opens, since the manager takes its settings at start-up.
  settings().ad_break_delay = 0.f;
  open_menu();
  wait_interstitial_loaded();
  manager().ShowInterstitial();
  ASSERT_TRUE(overlay().active_self());
  // Even at 0 s the overlay is up straight after the call. It is the next frame that ends the
  // break and asks the network for the show.
  frames(1);
  EXPECT_FALSE(overlay().active_self());
  EXPECT_EQ(net().counters(AdFormat::Interstitial).shows, 1);
  frames(1);
  EXPECT_TRUE(net().showing(AdFormat::Interstitial));
}

// Asks for an interstitial from its own update, once armed, as the menu's back key does.
class InterstitialCaller final : public engine::Behaviour {
 public:
  bool armed = false;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<InterstitialCaller>("InterstitialCaller").build();
    return info;
  }

 protected:
  void update() override {
    if (!armed) return;
    // Disarmed before the call, so one arming gives exactly one request.
    armed = false;
    game::AdManager::_Instance->ShowInterstitial();
  }
};

// A break of 0 s asked for during a frame ends in the next one, whether the asking
// behaviour updates before the manager (made first) or after it.
class ZeroSecondBreak : public test::AdsWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(ZeroSecondBreak, AskedInAFrameEndsInTheNext) {
  const bool caller_first = GetParam();
  world.scenes().add(0, "menu", [caller_first](engine::World& w) {
    // Behaviours update in creation order, so this choice puts the caller's update before or after
    // the manager's within a frame.
    if (caller_first) w.create_object("caller").add_component<InterstitialCaller>();
    game::add_menu_ads(w);
    if (!caller_first) w.create_object("caller").add_component<InterstitialCaller>();
  });
  settings().ad_break_delay = 0.f;
  open_menu();
  wait_interstitial_loaded();
  auto* caller = world.find_any("caller")->get_component<InterstitialCaller>();
  caller->armed = true;
  frames(1);
  // With the caller first, the manager still updates later in this same frame, and that update
  // must not end the new break although 0 s have already passed.
  EXPECT_TRUE(manager().ad_break_running()) << "the break runs to the end of its frame";
  EXPECT_TRUE(overlay().active_self());
  EXPECT_EQ(net().counters(AdFormat::Interstitial).shows, 0);
  frames(1);
  EXPECT_FALSE(manager().ad_break_running());
  EXPECT_FALSE(overlay().active_self());
  EXPECT_EQ(net().counters(AdFormat::Interstitial).shows, 1);
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, ZeroSecondBreak, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CallerFirst" : "ManagerFirst";
                         });

TEST_F(Interstitial, BreakRunsOnThroughAPauseAndASceneLoad) {
  open_menu();
  wait_interstitial_loaded();
  const engine::Handle<game::AdManager> first = game::AdManager::_Instance;
  // Scale 0 stops game time. The break counts real time, so its elapsed value still reaches 1 s
  // below.
  world.clock().set_time_scale(0.f);
  const double game_time = world.clock().game_time();
  manager().ShowInterstitial();
  seconds(1.0);
  EXPECT_NEAR(manager().ad_break_elapsed(), 1.0, 0.02);
  world.load_scene(1);
  // A requested scene load takes effect in a frame, so one has to run before the current scene is
  // checked.
  frames(1);
  ASSERT_EQ(world.current_scene(), 1);
  ASSERT_TRUE(first.alive());
  EXPECT_EQ(game::AdManager::_Instance, first);
  EXPECT_TRUE(overlay().active_self());
  // 1.0 s, one frame and 0.9 s stay just under 2 s; the 0.2 s that follow go past it. A break
  // restarted by the scene load would still be up then.
  seconds(0.9);
  EXPECT_TRUE(overlay().active_self());
  seconds(0.2);
  EXPECT_FALSE(overlay().active_self());
  frames(1);
  EXPECT_TRUE(net().showing(AdFormat::Interstitial));
  EXPECT_EQ(world.clock().game_time(), game_time) << "the game stayed paused throughout";
}

TEST_F(Interstitial, PauseHoldsTheFirstScheduledRequestsAndTheBannerRetry) {
  open_menu();
  steer("fill banner no");
  world.clock().set_time_scale(0.f);
  seconds(6);
  // Only the facade's immediate requests went out; the manager's own first
  // requests and the banner's retry wait for game time.
  EXPECT_EQ(net().counters(AdFormat::Interstitial).requests, 1);
  EXPECT_EQ(net().counters(AdFormat::Rewarded).requests, 1);
  EXPECT_EQ(net().counters(AdFormat::Banner).requests, 1);
  EXPECT_EQ(net().counters(AdFormat::Banner).failures, 1);
  world.clock().set_time_scale(1.f);
  // 0.55 s of game time passes the 0.5 s mark of the first requests and of the banner retry, but
  // not the 3 s of the automatic banner, so the second banner request can only be the retry.
  seconds(0.55);
  EXPECT_EQ(net().counters(AdFormat::Interstitial).requests, 2);
  EXPECT_EQ(net().counters(AdFormat::Rewarded).requests, 2);
  EXPECT_EQ(net().counters(AdFormat::Banner).requests, 2) << "the retry 0.5 s after the failure";
}

}  // namespace
