#include <map>

#include "ads_world.hpp"

namespace {

using adsdk::AdFormat;

class Offline : public test::AdsWorld {};

// Requests of the format not yet answered, over the manager's working list.
int in_flight(adsdk::AdNetwork& net, AdFormat format, const std::vector<std::string>& units) {
  int n = 0;
  for (const std::string& unit : units) n += net.loads_in_flight(format, unit);
  return n;
}

// Every load fails after 1 s; each failure is retried (banners 0.5 s of game
// time later, the others at once). The requests of the start (the facade's at
// once, the manager's after 0.5 s, its banner after 3 s) overlap until all but
// the last of them are answered; from then on one chain of requests goes on
// per format.
TEST_F(Offline, TenMinutesOfFailuresRetryWithoutPilingUpOrRecursing) {
  constexpr int kFirstRequests = 2;
  const int overlap_frames = static_cast<int>(4.5 / test::kFrame);
  open_menu(adsdk::Profile::Offline);
  std::map<std::uint64_t, int> failures_per_frame;
  net().subscribe<adsdk::InterstitialFailed>(
      [&](const adsdk::InterstitialFailed&) { ++failures_per_frame[world.clock().frame()]; });
  const int frames_total = static_cast<int>(600.0 / test::kFrame);
  for (int i = 0; i < frames_total; ++i) {
    world.run_frame(test::kFrame);
    const int chains = i < overlap_frames ? kFirstRequests : 1;
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      const adsdk::Counters& c = net().counters(f);
      ASSERT_LE(c.requests - c.failures, chains) << adsdk::ad_format_name(f) << " frame " << i;
      ASSERT_GE(c.requests, c.failures);
    }
  }
  // Retries never stopped and never backed off.
  EXPECT_GE(net().counters(AdFormat::Interstitial).failures, 590);
  EXPECT_GE(net().counters(AdFormat::Rewarded).failures, 590);
  EXPECT_GE(net().counters(AdFormat::Banner).failures, 390);
  // A failure answered inside the request that caused it would come back in
  // the same frame, over and over.
  for (const auto& [frame, n] : failures_per_frame)
    ASSERT_LE(n, kFirstRequests) << "frame " << frame;
  EXPECT_TRUE(store.writes_of("reward").empty());
  EXPECT_FALSE(manager().intestetialloaded);
  EXPECT_FALSE(any_missing_reference());
}

// Each visit of the menu brings a facade that requests every format again,
// and a level asks for ads of its own; the extra requests end with their
// failures, so visits do not add chains, and what waits in the network and
// the scheduler stays the same however long the run.
TEST_F(Offline, SceneLoadsDoNotAddRequestChains) {
  open_menu(adsdk::Profile::Offline);
  seconds(5);
  const std::size_t steps_at_first = net().pending();
  const std::size_t calls_at_first = world.scheduler().size();
  game::AdManager& m = manager();
  const std::uint64_t failures_before = net().counters(AdFormat::Interstitial).failures;
  constexpr int kVisits = 12;
  for (int visit = 0; visit < kVisits; ++visit) {
    SCOPED_TRACE(visit);
    world.load_scene(visit % 2 == 0 ? 1 : 0);
    frames(1);
    manager().ShowBanner();  // as a scene that shows the banner on arrival
    manager().showRewardedVideo();
    seconds(5);
    EXPECT_LE(in_flight(net(), AdFormat::Banner, m._bannerAdUnits), 1);
    EXPECT_LE(in_flight(net(), AdFormat::Interstitial, m._interstitialAdUnits), 1);
    EXPECT_LE(in_flight(net(), AdFormat::Rewarded, m._rewardedVideoAdUnits), 1);
    EXPECT_LE(net().pending(), steps_at_first);
  }
  EXPECT_LE(world.scheduler().size(), calls_at_first + 1) << "at most one banner retry due";
  // The one chain still goes on: a failure a second for each of the visits' 5 s.
  EXPECT_GE(net().counters(AdFormat::Interstitial).failures - failures_before, kVisits * 5 - 1);
  EXPECT_EQ(&manager(), &m);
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
