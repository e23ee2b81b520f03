#include <map>

#include "ads_world.hpp"

namespace {

using adsdk::AdFormat;

class Offline : public test::AdsWorld {};

// Every load fails after 1 s; each failure is retried (banners 0.5 s of game
// time later, the others at once), so requests can run ahead of failures only
// by the chains in flight: the facade's and the manager's own first request
// of each format.
TEST_F(Offline, TenMinutesOfFailuresRetryWithoutPilingUpOrRecursing) {
  constexpr int kChains = 2;
  open_menu(adsdk::Profile::Offline);
  std::map<std::uint64_t, int> failures_per_frame;
  net().subscribe<adsdk::InterstitialFailed>(
      [&](const adsdk::InterstitialFailed&) { ++failures_per_frame[world.clock().frame()]; });
  const int frames_total = static_cast<int>(600.0 / test::kFrame);
  for (int i = 0; i < frames_total; ++i) {
    world.run_frame(test::kFrame);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      const adsdk::Counters& c = net().counters(f);
      ASSERT_LE(c.requests - c.failures, kChains) << adsdk::ad_format_name(f) << " frame " << i;
      ASSERT_GE(c.requests, c.failures);
    }
  }
  // Retries never stopped and never backed off.
  EXPECT_GE(net().counters(AdFormat::Interstitial).failures, 2 * 590);
  EXPECT_GE(net().counters(AdFormat::Rewarded).failures, 2 * 590);
  EXPECT_GE(net().counters(AdFormat::Banner).failures, 2 * 390);
  // A failure answered inside the request that caused it would come back in
  // the same frame, over and over.
  for (const auto& [frame, n] : failures_per_frame) ASSERT_LE(n, kChains) << "frame " << frame;
  EXPECT_TRUE(store.writes_of("reward").empty());
  EXPECT_FALSE(manager().intestetialloaded);
  EXPECT_FALSE(any_missing_reference());
}

TEST_F(Offline, ShowsWithNothingLoadedChangeNothing) {
  open_menu(adsdk::Profile::Offline);
  seconds(5);
  manager().ShowInterstitial();
  manager().showRewardedVideo();
  seconds(1);
  EXPECT_FALSE(overlay().active_self());
  EXPECT_FALSE(net().showing(AdFormat::Interstitial));
  // The show of nothing fails to play, which the scenes hear as 2.
  EXPECT_EQ(store.writes_of("reward"), (std::vector<int>{2, 0}));
}

}  // namespace
