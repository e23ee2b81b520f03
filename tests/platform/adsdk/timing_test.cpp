// When the network answers: each profile's latencies, the order of delivery,
// and that nothing arrives inside the call that caused it.

#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

struct LoadCase {
  AdFormat format;
  const char* loaded;
  const char* failed;
};

// Each load test runs over this table; a format left out of it goes untested there.
constexpr LoadCase kLoads[] = {
    {AdFormat::Banner, "banner loaded", "banner failed"},
    {AdFormat::Interstitial, "interstitial loaded", "interstitial failed"},
    {AdFormat::Rewarded, "rewarded video loaded", "rewarded video failed to load"},
    {AdFormat::ConsentDialog, "consent dialog loaded", "consent dialog failed"},
};

// Time passes before the request to show that latency counts from the request and not from the
// network's creation: 0.25 + 0.5 = 0.75.
TEST(AdTiming, NormalProfileFillsEveryLoadHalfASecondLater) {
  for (const LoadCase& c : kLoads) {
    SCOPED_TRACE(c.loaded);
    AdNetwork network({.profile = Profile::Normal});
    set_up_units(network);
    Recorder recorder(network);
    network.advance(0.25);
    request(network, c.format);
    // Stops one millisecond short of the due time, so an early answer is caught.
    network.advance(0.499);
    EXPECT_TRUE(recorder.seen.empty());
    network.advance(0.001);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{c.loaded});
    EXPECT_NEAR(recorder.seen[0].time, 0.75, 1e-9);
    EXPECT_EQ(network.counters(c.format).fills, 1);
  }
}

TEST(AdTiming, OfflineProfileFailsEveryLoadOneSecondLater) {
  for (const LoadCase& c : kLoads) {
    SCOPED_TRACE(c.failed);
    AdNetwork network({.profile = Profile::Offline});
    set_up_units(network);
    Recorder recorder(network);
    request(network, c.format);
    network.advance(0.999);
    EXPECT_TRUE(recorder.seen.empty());
    network.advance(0.001);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{c.failed});
    EXPECT_EQ(recorder.seen[0].error, "no network connection");
    EXPECT_EQ(network.counters(c.format).failures, 1);
    // Nothing stays queued after a failure: the network does not retry by itself.
    EXPECT_EQ(network.pending(), 0u);
  }
}

TEST(AdTiming, FillsArriveOnTheFrameThatReachesTheirDueTime) {
  // Frame steps of 1/60 s do not sum to 0.5 exactly; the 30th frame still counts.
  AdNetwork network;
  set_up_units(network);
  Recorder recorder(network);
  request_interstitial(network);
  // 29 frames reach about 0.483 s, still short of the 0.5 s latency.
  run_frames(network, 29);
  EXPECT_EQ(recorder.count("interstitial loaded"), 0);
  run_frames(network, 1);
  EXPECT_EQ(recorder.count("interstitial loaded"), 1);
}

// A latency command affects only later requests. The rewarded one keeps its 0.5 s and comes last
// although it was made first, while the other two share 0.2 s and keep their request order. One
// long advance delivers all three, so the order cannot come from the frame steps.
TEST(AdTiming, EventsComeInDueOrderThenInTheOrderMade) {
  AdNetwork network;
  set_up_units(network);
  Recorder recorder(network);
  ASSERT_TRUE(words(network, "latency 0.5"));
  request_rewarded(network);
  ASSERT_TRUE(words(network, "latency 0.2"));
  request_interstitial(network);
  request_banner(network);
  network.advance(1.0);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"interstitial loaded", "banner loaded",
                                                        "rewarded video loaded"}));
}

// With no latency, the answers are due at once, which makes any delivery from inside a call
// visible. The calls cover requests, shows, consent and the close command.
TEST(AdTiming, NoOperationDeliversInsideItsOwnCall) {
  AdNetwork network;
  set_up_units(network);
  Recorder recorder(network);
  ASSERT_TRUE(words(network, "latency 0"));
  request_banner(network);
  request_interstitial(network);
  request_rewarded(network);
  network.load_consent_dialog();
  network.show_banner(kBannerUnit, false);
  network.show_interstitial(kInterstitialUnit);
  network.show_rewarded(kRewardedUnit, "");
  network.show_consent_dialog();
  network.grant_consent();
  ASSERT_TRUE(words(network, "close"));
  EXPECT_TRUE(recorder.seen.empty());
  // A step of zero leaves the clock alone but still delivers what is due.
  network.advance(0.0);
  EXPECT_FALSE(recorder.seen.empty());
}

TEST(AdTiming, AnEventMadeDuringDeliveryWaitsForTheNextAdvance) {
  // With latency 0 each answer is due at once; a handler that asks again must
  // still see its answer one advance later, not inside the current one.
  AdNetwork network;
  set_up_units(network);
  ASSERT_TRUE(words(network, "latency 0"));
  int loaded = 0;
  network.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) {
    ++loaded;
    request_interstitial(network);
  });
  request_interstitial(network);
  for (int frame = 1; frame <= 5; ++frame) {
    network.advance(kFrame);
    // Equality on each frame catches both faults: a count above the frame number means an answer
    // came inside the current advance, one below it means an answer was late.
    EXPECT_EQ(loaded, frame);
  }
  // The one entry left is the answer to the request made by the last handler call.
  EXPECT_EQ(network.pending(), 1u);
}

// NaN matters because it compares false with everything and, once added, would turn the clock into
// NaN for good. The same network takes all three steps, so each must leave it at zero.
TEST(AdTiming, BadTimeStepsDoNotMoveTheClock) {
  AdNetwork network;
  for (double dt : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    network.advance(dt);
    EXPECT_EQ(network.now(), 0.0) << dt;
  }
}

}  // namespace
}  // namespace adsdk
