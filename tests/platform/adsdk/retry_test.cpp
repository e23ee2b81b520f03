// The game answers each failure with a new request, as its ad manager does.
// The network must make that a steady loop: one request per failure, one
// failure per advance at most, and no growth of the call stack.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

TEST(RetryLoop, TenOfflineMinutesMakeOneRequestPerFailure) {
  AdNetwork network({.profile = Profile::Offline});
  set_up_units(network);
  int depth = 0;
  int deepest = 0;
  int failures_seen = 0;
  std::uintptr_t first_frame = 0;
  bool same_frame = true;
  network.subscribe<InterstitialFailed>([&](const InterstitialFailed&) {
    ++depth;
    deepest = std::max(deepest, depth);
    ++failures_seen;
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (first_frame == 0) first_frame = frame;
    same_frame = same_frame && frame == first_frame;
    request_interstitial(network);
    --depth;
  });
  request_interstitial(network);
  std::size_t most_steps = 0;
  for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
    most_steps = std::max(most_steps, network.advance(kFrame));
  }
  const Counters& counters = network.counters(AdFormat::Interstitial);
  EXPECT_EQ(counters.requests, counters.failures + 1);
  EXPECT_EQ(counters.failures, failures_seen);
  // One failure a second, give or take the frame the retry waits for.
  EXPECT_GE(failures_seen, 580);
  EXPECT_LE(failures_seen, 600);
  EXPECT_EQ(deepest, 1);
  EXPECT_TRUE(same_frame);
  EXPECT_EQ(most_steps, 1u);
  EXPECT_EQ(network.pending(), 1u);
}

TEST(RetryLoop, InstantFailuresStillWaitAnAdvanceEach) {
  // A malformed unit fails with no latency; retrying it must not spin.
  AdNetwork network;
  set_up_units(network);
  const std::string bad = "xyz";
  int failures = 0;
  network.subscribe<RewardedLoadFailed>([&](const RewardedLoadFailed&) {
    ++failures;
    network.request_rewarded(bad, {}, "", "", 0, 0, "");
  });
  network.request_rewarded(bad, {}, "", "", 0, 0, "");
  run_frames(network, 100);
  EXPECT_EQ(failures, 100);
  EXPECT_EQ(network.counters(AdFormat::Rewarded).requests, 101);
}

// What a game reads to keep one chain of retries: every request counts as in
// flight until its own answer, fill or failure, instant or late, and the
// answer's handlers already see it counted off. A show's failure is no answer
// to a request.
TEST(RetryLoop, RequestsCountInFlightUntilTheirOwnAnswer) {
  AdNetwork network;
  set_up_units(network);
  const std::string bad = "xyz";
  std::vector<int> seen_by_failure;
  network.subscribe<InterstitialFailed>([&](const InterstitialFailed& e) {
    seen_by_failure.push_back(network.loads_in_flight(AdFormat::Interstitial, e.unit));
  });
  network.apply_words("fill interstitial no");
  request_interstitial(network);
  request_interstitial(network);
  network.request_rewarded(bad, {}, "", "", 0, 0, "");
  network.request_banner(kBannerUnit, 99, 0, "", "");  // a bad position fails at once
  EXPECT_EQ(network.loads_in_flight(AdFormat::Interstitial, kInterstitialUnit), 2);
  EXPECT_EQ(network.loads_in_flight(AdFormat::Rewarded, bad), 1);
  EXPECT_EQ(network.loads_in_flight(AdFormat::Banner, kBannerUnit), 1);
  EXPECT_EQ(network.loads_in_flight(AdFormat::Rewarded, kRewardedUnit), 0);
  run_frames(network, 2);
  EXPECT_EQ(network.loads_in_flight(AdFormat::Rewarded, bad), 0);
  EXPECT_EQ(network.loads_in_flight(AdFormat::Banner, kBannerUnit), 0);
  run_frames(network, 3 * 60);
  EXPECT_EQ(seen_by_failure, (std::vector<int>{1, 0}));
  // A show of nothing fails with the same event but changes no count.
  network.apply_words("fill interstitial yes");
  request_interstitial(network);
  network.show_interstitial(kInterstitialUnit);
  run_frames(network, 1);
  EXPECT_EQ(seen_by_failure.back(), 1) << "the show failed while the request was in flight";
  run_frames(network, 3 * 60);
  EXPECT_EQ(network.loads_in_flight(AdFormat::Interstitial, kInterstitialUnit), 0);
  EXPECT_EQ(network.counters(AdFormat::Interstitial).fills, 1);
}

}  // namespace
}  // namespace adsdk
