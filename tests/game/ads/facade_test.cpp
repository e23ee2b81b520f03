/*
 * Checks the menu's ad buttons from the press to the effect: operations are called by name on the
 * TW_AdsManager behaviour, and the outcome is read from the captured log or the network's notes.
 * Each test opens the menu and runs one frame first, so that the start-up requests are out before
 * any button is pressed. The last test takes the manager away to see where a press then stops.
 */
#include "ads_world.hpp"
#include "game/ads/tw_ads_manager.hpp"

namespace {

using test::with_unit;

const std::string kBanner(game::kBannerUnitAndroid);
const std::string kInterstitial(game::kInterstitialUnitAndroid);
const std::string kRewarded(game::kRewardedUnitAndroid);

class Facade : public test::AdsWorld {};

TEST_F(Facade, StartForcesTheConsentRulesThenAsksForEachFormat) {
  open_menu();
  frames(1);
  std::vector<std::string> first_frame;
  // Notes are stamped with the world's frame, so frame 1 picks out what start-up sent. Plugin
  // loads, matched by prefix, and initialise are left out; the order of the other four is what
  // counts.
  for (const test::Note& n : notes)
    if (n.frame == 1 && n.what.rfind("load plugins", 0) != 0 && n.what != "initialise")
      first_frame.push_back(n.what);
  EXPECT_EQ(first_frame, (std::vector<std::string>{"force consent rules", "request banner",
                                                   "request interstitial", "request rewarded"}));
  EXPECT_EQ(net().is_gdpr_applicable(), adsdk::GdprApplies::Yes);
}

TEST_F(Facade, ButtonsForwardToTheOneManager) {
  struct Case {
    const char* op;
    std::string line;  // the manager's first log line, or the network's note
  };
  const Case cases[] = {
      {"RequestBanner", with_unit("requesting banner with AdUnit: ", kBanner)},
      {"DestroyBanner", with_unit("destroying banner with AdUnit: ", kBanner)},
      {"ShowBanner", with_unit("showing banner with AdUnit: ", kBanner)},
      {"HideBanner", with_unit("hiding banner with AdUnit: ", kBanner)},
      {"RequestInterstitial", with_unit("requesting interstitial with AdUnit: ", kInterstitial)},
      {"ShowInterstitial", with_unit("showing interstitial with AdUnit: ", kInterstitial)},
      {"RequestRewarded", with_unit("requesting rewarded video with AdUnit: ", kRewarded)},
      {"ShowRewardedVideo", with_unit("showing rewarded video with AdUnit: ", kRewarded)},
      {"LoadConsent", "load consent dialog"},
      {"RevokeConsent", "revoke consent"},
  };
  open_menu();
  frames(1);
  for (const Case& c : cases) {
    // Emptied before each press, so that the front line or note comes from this operation and not
    // from start-up or the case before.
    clear_lines();
    notes.clear();
    ASSERT_TRUE(call("TW_AdsManager", c.op)) << c.op;
    // Either trace is enough: most cases match a log line ending in the unit, while the two
    // consent cases name a network note. The empty checks come first because front() needs an
    // element.
    const bool logged = !lines().empty() && lines().front() == c.line;
    const bool noted = !notes.empty() && notes.front().what == c.line;
    EXPECT_TRUE(logged || noted) << c.op;
  }
  EXPECT_FALSE(any_missing_reference());
  const engine::ClassInfo& info = world.behaviours_of("TW_AdsManager").front()->class_info();
  // A null lookup means the class offers no operation of that name, so no button can be bound to
  // it.
  EXPECT_EQ(info.operation("ShowConsent"), nullptr);
  EXPECT_EQ(info.operation("GrantConsent"), nullptr);
}

TEST_F(Facade, WithoutAManagerAButtonEndsAtTheMissingReference) {
  open_menu();
  frames(1);
  world.destroy(manager().scene_object());
  // The frame lets the destruction take effect; the check below makes sure the shared instance is
  // really gone before the press.
  frames(1);
  ASSERT_FALSE(game::AdManager::_Instance.alive());
  clear_lines();
  notes.clear();
  ASSERT_TRUE(call("TW_AdsManager", "ShowInterstitial"));
  // Exactly one line and no notes: the press was delivered, but ended at the reference before
  // anything reached the network.
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].rfind("missing reference in TW_AdsManager", 0), 0u) << lines()[0];
  EXPECT_TRUE(notes.empty());
}

}  // namespace
