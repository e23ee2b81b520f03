// The flaky profile: a seeded mix of fills, failures and videos that fail to
// play, the same for the same seed.

#include <gtest/gtest.h>

#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

struct Session {
  std::vector<std::string> transcript;
  Counters interstitial;
  Counters rewarded;
  int rewards = 0;
  int play_failures = 0;
};

// Two minutes of a game that keeps both full-screen formats requested and
// plays every video that loads.
Session play(std::uint64_t seed) {
  AdNetwork network({.profile = Profile::Flaky, .seed = seed});
  Session session;
  network.set_transcript_hook([&](std::string_view what, std::string_view unit) {
    session.transcript.push_back(std::string(what) + " " + std::string(unit));
  });
  set_up_units(network);
  network.subscribe<InterstitialFailed>(
      [&](const InterstitialFailed&) { request_interstitial(network); });
  network.subscribe<InterstitialLoaded>(
      [&](const InterstitialLoaded&) { request_interstitial(network); });
  network.subscribe<RewardedLoadFailed>(
      [&](const RewardedLoadFailed&) { request_rewarded(network); });
  network.subscribe<RewardedLoaded>(
      [&](const RewardedLoaded& e) { network.show_rewarded(e.unit, ""); });
  network.subscribe<RewardReceived>([&](const RewardReceived&) { ++session.rewards; });
  network.subscribe<RewardedPlayFailed>([&](const RewardedPlayFailed&) {
    ++session.play_failures;
    request_rewarded(network);
  });
  network.subscribe<RewardedClosed>([&](const RewardedClosed&) { request_rewarded(network); });
  request_interstitial(network);
  request_rewarded(network);
  run_frames(network, 120 * 60);
  session.interstitial = network.counters(AdFormat::Interstitial);
  session.rewarded = network.counters(AdFormat::Rewarded);
  return session;
}

TEST(FlakyProfile, OneSeedGivesTheSameRunEveryTime) {
  const Session a = play(42);
  const Session b = play(42);
  EXPECT_EQ(a.transcript, b.transcript);
  EXPECT_GT(a.transcript.size(), 100u);
  EXPECT_NE(play(43).transcript, a.transcript);
}

TEST(FlakyProfile, MixesFillsFailuresAndVideosThatFailToPlay) {
  const Session s = play(7);
  EXPECT_GT(s.interstitial.fills, 0);
  EXPECT_GT(s.interstitial.failures, 0);
  EXPECT_GT(s.rewarded.fills, 0);
  EXPECT_GT(s.rewarded.failures, 0);
  EXPECT_GT(s.rewards, 0);
  EXPECT_GT(s.play_failures, 0);
  // Every answered request is a fill or a failure; at most one is still out.
  EXPECT_LE(s.interstitial.requests - (s.interstitial.fills + s.interstitial.failures), 1);
  EXPECT_GE(s.interstitial.requests - (s.interstitial.fills + s.interstitial.failures), 0);
}

}  // namespace
}  // namespace adsdk
