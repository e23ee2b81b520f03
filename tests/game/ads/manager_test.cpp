/*
 * Exercises the ad manager as a whole: taking its settings, starting the network, logging each
 * operation, surviving a reload of the menu, hearing events only while enabled, and asking for
 * consent. The tests mostly open the menu in a simulated world, step time, and read the log, the
 * network's notes and its counters. The manager's operations work through its lists of ad units,
 * so some tests edit those lists in place. The last test builds the real menu scene instead, to
 * fix the order in which its behaviours are created.
 */
#include "ads_world.hpp"
#include "game/scenes/menu_scene.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace {

using adsdk::AdFormat;
using test::with_unit;

const std::string kBanner(game::kBannerUnitAndroid);
const std::string kInterstitial(game::kInterstitialUnitAndroid);
const std::string kRewarded(game::kRewardedUnitAndroid);

class Manager : public test::AdsWorld {};

TEST_F(Manager, SceneSettingsApplyAndStartUpPreparesTheNetworkInOrder) {
  // These values differ from the defaults of a 2 s break and an automatic 320 by 50 banner at the
  // bottom centre, so a match below cannot come from a default. The banner and rewarded units are
  // left alone to show that one override does not touch the others.
  settings().interstitial_unit_android = "0123456789abcdef0123456789abcdef";
  settings().ad_break_delay = 0.75f;
  settings().auto_load_banner_on_start = false;
  settings().banner_position = game::BannerPosition::TopLeft;
  settings().banner_size = game::BannerSize::Width468Height60;
  settings().rewarded_keywords = "a,b,c";
  open_menu();
  frames(1);
  game::AdManager& m = manager();
  EXPECT_FLOAT_EQ(m.IntestetailAdbreakDelay, 0.75f);
  EXPECT_FALSE(m.AutoLoadBannerOnStart);
  EXPECT_EQ(m.vexadBannerPosition, game::BannerPosition::TopLeft);
  EXPECT_EQ(m.vexadBannerSize, game::BannerSize::Width468Height60);
  EXPECT_EQ(m.rewarded_keywords(), "a,b,c");
  EXPECT_EQ(m._bannerAdUnits, std::vector<std::string>{kBanner});
  EXPECT_EQ(m._interstitialAdUnits, std::vector<std::string>{"0123456789abcdef0123456789abcdef"});
  EXPECT_EQ(m._rewardedVideoAdUnits, std::vector<std::string>{kRewarded});
  // Guards the four indexed reads below. The network must be initialised, with the banner's unit,
  // before the plugins of each format are loaded.
  ASSERT_GE(notes.size(), 4u);
  EXPECT_EQ(notes[0].what, "initialise");
  EXPECT_EQ(notes[0].unit, kBanner);
  EXPECT_EQ(notes[1].what, "load plugins banner");
  EXPECT_EQ(notes[2].what, "load plugins interstitial");
  EXPECT_EQ(notes[3].what, "load plugins rewarded");
  EXPECT_TRUE(net().initialised());
  EXPECT_TRUE(world.find("AdManager")->persistent());
}

TEST_F(Manager, AutoLoadedBannerUsesThePlacementCopiedAtStartUp) {
  open_menu();
  frames(1);
  // Changing the fields after start-up no longer moves the banner.
  manager().vexadBannerPosition = game::BannerPosition::TopLeft;
  manager().vexadBannerSize = game::BannerSize::Width728Height90;
  // One frame and 2.9 s stop short of the manager's automatic banner at 3 s. The 0.7 s further on
  // pass it and leave time for the fill to reach the screen.
  seconds(2.9);
  EXPECT_EQ(count_lines(with_unit("requesting banner with AdUnit: ", kBanner)), 1)
      << "only the facade's request before 3 s";
  seconds(0.7);
  EXPECT_EQ(count_lines(with_unit("requesting banner with AdUnit: ", kBanner)), 2);
  const adsdk::Screen screen = net().screen();
  EXPECT_TRUE(screen.banner.showing);
  EXPECT_EQ(screen.banner.position, adsdk::BannerPosition::BottomCenter);
  EXPECT_EQ(screen.banner.size, adsdk::BannerSize::Width320Height50);
}

// One manager operation by name, with the log lines expected from it in both states of the lists.
struct OpCase {
  const char* op;
  std::vector<std::string> with_units;  // the lines with the working lists as set up
  std::vector<std::string> empty;       // the lines with all three lists empty
};

TEST_F(Manager, EachOperationLogsItsLinesWithAndWithoutAdUnits) {
  const std::string no_banner = "No banner AdUnits available";
  const std::string no_inter = "No Interstitial AdUnits available";
  const std::string req_banner = with_unit("requesting banner with AdUnit: ", kBanner);
  const std::string req_inter = with_unit("requesting interstitial with AdUnit: ", kInterstitial);
  const std::string req_reward = with_unit("requesting rewarded video with AdUnit: ", kRewarded);
  // Showing a banner also requests one, hence two lines, and with no units both halves report the
  // lack. ShowInterstitial logs one line while nothing is loaded but reports an empty list twice.
  // The rewarded operations say nothing when their list is empty.
  const std::vector<OpCase> cases = {
      {"RequestBanner", {req_banner}, {no_banner}},
      {"ShowBanner",
       {with_unit("showing banner with AdUnit: ", kBanner), req_banner},
       {no_banner, no_banner}},
      {"HideBanner", {with_unit("hiding banner with AdUnit: ", kBanner)}, {no_banner}},
      {"DestroyBanner", {with_unit("destroying banner with AdUnit: ", kBanner)}, {no_banner}},
      {"RequestInterstitial", {req_inter}, {no_inter}},
      {"ShowInterstitial",
       {with_unit("showing interstitial with AdUnit: ", kInterstitial)},
       {no_inter, no_inter}},
      {"RequestRewarded", {req_reward}, {}},
      {"showRewardedVideo",
       {with_unit("showing rewarded video with AdUnit: ", kRewarded), req_reward},
       {}},
  };
  open_menu();
  steer("fill interstitial no");  // so that ShowInterstitial only logs
  seconds(1.5);
  for (const OpCase& c : cases) {
    clear_lines();
    ASSERT_TRUE(call("AdManager", c.op)) << c.op;
    EXPECT_EQ(lines(), c.with_units) << c.op;
  }
  // Emptied only after the first pass, whose expected lines need the units. The operations read
  // these lists at each call, so the change takes effect at once.
  manager()._bannerAdUnits.clear();
  manager()._interstitialAdUnits.clear();
  manager()._rewardedVideoAdUnits.clear();
  for (const OpCase& c : cases) {
    clear_lines();
    ASSERT_TRUE(call("AdManager", c.op)) << c.op;
    EXPECT_EQ(lines(), c.empty) << c.op;
  }
}

TEST_F(Manager, EveryUnitOfAWorkingListIsServedInOrder) {
  const std::string second = "ffffffffffffffffffffffffffffffff";
  open_menu();
  frames(1);
  // Added after start-up, so the second line below shows that a request goes through the list as
  // it stands at the call.
  manager()._interstitialAdUnits.push_back(second);
  clear_lines();
  manager().RequestInterstitial();
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         with_unit("requesting interstitial with AdUnit: ", kInterstitial),
                         with_unit("requesting interstitial with AdUnit: ", second)}));
}

TEST_F(Manager, AReloadedMenuSceneKeepsTheFirstManagersLoadedFlag) {
  open_menu();
  settle();
  const engine::Handle<game::AdManager> first = game::AdManager::_Instance;
  // Loading scene 0 again builds another AdManager beside the persistent first one. The copy has
  // to remove itself before it starts, or the network would be initialised twice.
  world.load_scene(0);
  frames(1);
  EXPECT_EQ(game::AdManager::_Instance, first);
  EXPECT_TRUE(first->intestetialloaded);
  EXPECT_EQ(world.behaviours_of("AdManager").size(), 1u);
  seconds(2);
  EXPECT_EQ(count_notes("initialise"), 1) << "the copy never started";
  int managers = 0;
  // Counts objects rather than behaviours, so a leftover object that had merely lost its manager
  // would be noticed too.
  for (const auto& g : world.objects()) managers += g->name() == "AdManager";
  EXPECT_EQ(managers, 1) << "the copy's object is gone";
  EXPECT_FALSE(any_missing_reference());
}

TEST_F(Manager, AReloadedMenuSceneLeavesTheRunningBreakToFinishOnTime) {
  open_menu();
  settle();
  manager().ShowInterstitial();
  seconds(1.0);
  // The copy made by this load must neither end nor restart the break. 1.0 s, one frame and 0.9 s
  // are still under 2 s, and 0.2 s more ends it; a restarted break would keep the overlay up.
  world.load_scene(0);
  frames(1);
  ASSERT_EQ(world.behaviours_of("AdManager").size(), 1u);
  EXPECT_TRUE(manager().ad_break_running());
  EXPECT_TRUE(overlay().active_self());
  seconds(0.9);
  EXPECT_TRUE(overlay().active_self());
  seconds(0.2);
  EXPECT_FALSE(overlay().active_self());
  frames(1);
  EXPECT_TRUE(net().showing(AdFormat::Interstitial));
  EXPECT_EQ(net().counters(AdFormat::Interstitial).shows, 1) << "one manager, one show";
}

TEST_F(Manager, ADisabledManagerHearsNoEventsUntilEnabledAgain) {
  open_menu();
  frames(1);
  // Disabling drops the subscriptions to the network's events. The start-up requests are still
  // answered during the 1.5 s, but the flag does not change.
  manager().set_enabled(false);
  seconds(1.5);
  EXPECT_FALSE(manager().intestetialloaded) << "the fills arrived while unsubscribed";
  manager().set_enabled(true);
  // A fresh request gives the enabled manager a fill of its own to hear, since the earlier ones
  // went by while it was not listening.
  manager().RequestInterstitial();
  seconds(0.6);
  EXPECT_TRUE(manager().intestetialloaded);
}

// The two words used to steer the network, with whether LoadConsent should send a request and
// whether ShowConsent should bring up the dialog.
struct ConsentCase {
  const char* applies;
  const char* status;
  bool loads;
  bool shows;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case in words instead
  // of raw bytes.
  friend void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << "applies " << c.applies << ", status " << c.status;
  }
};

class Consent : public test::AdsWorld, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, DialogOnlyWhereTheRulesAreKnownToApply) {
  const ConsentCase& c = GetParam();
  open_menu();
  frames(1);  // the facade forces the rules at its start; the steering below overrides it
  steer(std::string("consent-applies ") + c.applies);
  steer(std::string("consent-status ") + c.status);
  frames(1);
  manager().LoadConsent();
  // Leaves time for the dialog to load, as it can be shown only once it is there.
  seconds(1);
  manager().ShowConsent();
  frames(2);
  // Loading and showing are checked apart because they can differ: with "yes" and "consented" one
  // request goes out, yet no dialog appears.
  EXPECT_EQ(net().counters(AdFormat::ConsentDialog).requests, c.loads ? 1 : 0);
  EXPECT_EQ(net().showing(AdFormat::ConsentDialog), c.shows);
  if (c.shows) {
    // Granting must both close the dialog and leave the network's status at consented.
    manager().GrantConsent();
    frames(1);
    EXPECT_FALSE(net().showing(AdFormat::ConsentDialog));
    EXPECT_EQ(net().current_consent_status(), adsdk::ConsentStatus::Consented);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, Consent,
                         ::testing::Values(ConsentCase{"unknown", "unknown", false, false},
                                           ConsentCase{"unknown", "denied", false, false},
                                           ConsentCase{"no", "unknown", false, false},
                                           ConsentCase{"yes", "unknown", true, true},
                                           ConsentCase{"yes", "denied", true, true},
                                           ConsentCase{"yes", "consented", true, false},
                                           ConsentCase{"yes", "do-not-track", true, false}));

TEST(MenuScene, HoldsTheAdsWithTheNoticeAfterTheMenusRewardReader) {
  engine::World world;
  world.scenes().add(0, "menu", game::build_menu_scene);
  world.load_scene_now(0);
  world.run_frame(test::kFrame);
  // Gives the place of the first behaviour of a class in the world's list, or -1 when there is
  // none. A lower place means an earlier update.
  const auto order = [&](std::string_view class_name) {
    const auto& all = world.all_behaviours();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->class_info().name == class_name) return static_cast<int>(i);
    return -1;
  };
  // Checked first because a missing class gives -1, which would pass as "earlier" in a comparison.
  ASSERT_GE(order("AdManager"), 0);
  ASSERT_GE(order("TW_AdsManager"), 0);
  ASSERT_GE(order("MenuManager"), 0);
  EXPECT_LT(order("AdNetworkHost"), order("MenuManager")) << "events arrive before readers run";
  EXPECT_LT(order("MenuManager"), order("ShowReward"));
  // The overlay is the manager's second child, index 1, so adding or reordering children ahead of
  // it would break this lookup.
  const engine::SceneObject& overlay =
      game::AdManager::_Instance->transform().child(1).scene_object();
  EXPECT_FALSE(overlay.active_self());
  EXPECT_NE(overlay.get_component<engine::Widget>(), nullptr);
  EXPECT_EQ(overlay.get_component<engine::Text>()->text, "Advertisement");
}

}  // namespace
