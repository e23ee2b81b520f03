/*
 * Checks what a rewarded video writes to the "reward" key and when the next video is requested.
 * The network's events make the manager write 1 for a granted reward or 2 for a failure to play
 * and then request again, while the menu's notice reads the key, shows its message and writes 0.
 * The tests let start-up settle and clear the recorded writes before showing, so only the show's
 * own effects are compared. The last two tests cover targeting data and an empty list of units.
 */
#include "ads_world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace {

using adsdk::AdFormat;
using test::with_unit;

const std::string kUnit(game::kRewardedUnitAndroid);
const std::string kRequested = with_unit("requesting rewarded video with AdUnit: ", kUnit);

class Rewarded : public test::AdsWorld {
 protected:
  // Falls back to a readable text when the notice or its text component is absent, so the test
  // fails on a comparison instead of a null pointer.
  std::string notice_text() {
    const engine::SceneObject* notice = world.find("RewardNotice");
    const engine::Text* text = notice ? notice->get_component<engine::Text>() : nullptr;
    return text ? text->text : "(no reward notice)";
  }
};

TEST_F(Rewarded, ShownThenRewardedWritesOneTwiceAndRequestsAfterEach) {
  open_menu();
  settle();
  store.writes.clear();
  clear_lines();
  ASSERT_TRUE(call("AdManager", "showRewardedVideo"));
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         with_unit("showing rewarded video with AdUnit: ", kUnit), kRequested}));
  // Waits for the video to appear before waiting for it to go. The second wait alone would be met
  // at once, as nothing is showing yet.
  run_until([this] { return net().showing(AdFormat::Rewarded); });
  run_until([this] { return !net().showing(AdFormat::Rewarded); });
  // Each 1 is shown by the menu's reward notice, which then resets the key.
  EXPECT_EQ(store.writes_of("reward"), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(count_lines(kRequested), 3) << "the show's own request, then one per event";
  EXPECT_EQ(notice_text(), "Congratulation you got your reward");
  EXPECT_FALSE(any_missing_reference());
}

TEST_F(Rewarded, AVideoThatFailsToPlayWritesTwo) {
  open_menu();
  settle();
  steer("rewarded-outcome fails-to-play");
  store.writes.clear();
  clear_lines();
  manager().showRewardedVideo();
  // No video plays, so a few frames are enough for the failure, the write of 2 and the notice's
  // reset to 0.
  frames(3);
  EXPECT_EQ(store.writes_of("reward"), (std::vector<int>{2, 0}));
  EXPECT_EQ(count_lines(kRequested), 2) << "the show's own request and the failure's";
  EXPECT_EQ(notice_text(), "Sorry! Video failed to load");
}

TEST_F(Rewarded, AVideoClosedEarlyStillCountsAsGranted) {
  open_menu();
  settle();
  steer("rewarded-outcome closed-early");
  store.writes.clear();
  manager().showRewardedVideo();
  seconds(3);
  EXPECT_FALSE(net().showing(AdFormat::Rewarded));
  // A single 1 is written here, against two for a video watched to its end.
  EXPECT_EQ(store.writes_of("reward"), (std::vector<int>{1, 0}));
}

TEST_F(Rewarded, TargetingReachesTheNetworkButNeitherTheLogNorTheTranscript) {
  settings().rewarded_keywords = "deer,boar,wolf";
  open_menu();
  // One second takes in the facade's immediate request and the manager's own at 0.5 s.
  seconds(1);
  const adsdk::Targeting* t = net().targeting(AdFormat::Rewarded, kUnit);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->keywords, "deer,boar,wolf");
  EXPECT_TRUE(t->user_data_keywords.empty());
  EXPECT_TRUE(t->mediation_settings.empty());
  EXPECT_DOUBLE_EQ(t->latitude, 37.7833);
  EXPECT_DOUBLE_EQ(t->longitude, 122.4167);
  EXPECT_EQ(t->customer_id, "customer101");
  // The coordinates are cut short on purpose: "37.78" is found in 37.7833 and in longer forms
  // alike.
  for (std::string_view secret : {"customer101", "37.78", "122.41", "deer"}) {
    for (const auto& line : lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const auto& n : notes) {
      EXPECT_EQ(n.what.find(secret), std::string::npos) << n.what;
      EXPECT_EQ(n.unit.find(secret), std::string::npos) << n.unit;
    }
  }
}

TEST_F(Rewarded, EmptyRewardedListIsSilent) {
  open_menu();
  frames(1);
  manager()._rewardedVideoAdUnits.clear();
  // Only two frames run in this test, well before the requests scheduled for 0.5 s, so the count
  // would change only through the two calls below.
  const int requests = net().counters(AdFormat::Rewarded).requests;
  clear_lines();
  manager().showRewardedVideo();
  manager().RequestRewarded();
  frames(1);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(net().counters(AdFormat::Rewarded).requests, requests);
  EXPECT_EQ(net().counters(AdFormat::Rewarded).shows, 0);
}

}  // namespace
