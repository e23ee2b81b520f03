// Interstitials and rewarded videos on screen: how long they stay, what they
// send, and how the `close` word and a busy screen end or refuse them.

#include <gtest/gtest.h>

#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

// Loads interstitials and rewarded videos, shows them, and follows the clock until they close, are
// closed by a steering word or are refused. The recorder keeps the events the game would hear,
// while a transcript hook keeps only the lines that start with "outcome", which tell how a video
// ended. Shows and closes wait for the next advance, so tests use advance(0.0) to apply them
// without spending time. Ads must be loaded first, usually through load_both, which also empties
// the recorder.
class FullScreen : public ::testing::Test {
 protected:
  FullScreen() : recorder(network) {
    set_up_units(network);
    network.set_transcript_hook([this](std::string_view what, std::string_view) {
      if (what.starts_with("outcome")) outcomes.emplace_back(what);
    });
  }

  // Loads both full-screen formats and forgets the loaded events.
  void load_both() {
    request_interstitial(network);
    request_rewarded(network);
    network.advance(0.5);
    // Only the recorded events are dropped. The clock stays at 0.5, which is why the times
    // expected in later tests include that half second.
    recorder.seen.clear();
  }

  // Runs frames until the named event arrives; returns the frame index, -1 if never.
  int frames_until(std::string_view name, int limit = 600) {
    for (int frame = 0; frame < limit; ++frame) {
      network.advance(kFrame);
      // Counts everything recorded so far, so an event that arrived before the call would give
      // frame 0 at once. Clear the recorder first if an older one may be there.
      if (recorder.count(name) > 0) return frame;
    }
    return -1;
  }

  // Declared first because the recorder is built from it. Its transcript hook holds the fixture's
  // pointer and writes to outcomes, so all three belong to one fixture object.
  AdNetwork network;
  Recorder recorder;
  std::vector<std::string> outcomes;
};

TEST_F(FullScreen, InterstitialClosesTwoSecondsAfterItShows) {
  load_both();
  network.show_interstitial(kInterstitialUnit);
  EXPECT_FALSE(network.showing(AdFormat::Interstitial));
  network.advance(0.0);
  ASSERT_EQ(recorder.names(), std::vector<std::string>{"interstitial shown"});
  EXPECT_TRUE(network.showing(AdFormat::Interstitial));

  // Shown at 0.5, so the clock now reads 2.0 and half a second of the two is left.
  network.advance(1.5);
  const Screen screen = network.screen();
  EXPECT_TRUE(screen.interstitial.showing);
  EXPECT_EQ(screen.interstitial.unit, kInterstitialUnit);
  EXPECT_NEAR(screen.interstitial.time_left, 0.5, 1e-9);
  EXPECT_FALSE(screen.rewarded.showing);

  // Stops at 2.499, just short of the end; the next 0.001 reaches 2.5 and must dismiss the ad.
  network.advance(0.499);
  EXPECT_EQ(recorder.count("interstitial dismissed"), 0);
  network.advance(0.001);
  EXPECT_EQ(recorder.count("interstitial dismissed"), 1);
  EXPECT_NEAR(recorder.time_of("interstitial dismissed"), 2.5, 1e-9);
  EXPECT_FALSE(network.showing(AdFormat::Interstitial));
}

TEST_F(FullScreen, AShownInterstitialIsUsedUp) {
  load_both();
  network.show_interstitial(kInterstitialUnit);
  // Both shows are handled in the same advance. The first is on screen by the time the second is
  // looked at, so the error is about the busy screen and not about a missing ad.
  network.show_interstitial(kInterstitialUnit);
  network.advance(0.0);
  ASSERT_EQ(recorder.names(),
            (std::vector<std::string>{"interstitial shown", "interstitial failed"}));
  EXPECT_EQ(recorder.seen[1].error, "a full-screen ad is already showing");

  // Lets the ad run its two seconds, so the next refusal can only come from having nothing loaded.
  network.advance(2.0);
  network.show_interstitial(kInterstitialUnit);
  network.advance(0.0);
  EXPECT_EQ(recorder.seen.back().name, "interstitial failed");
  EXPECT_EQ(recorder.seen.back().error, "no interstitial loaded");
  // The two refused shows are counted apart from failed requests, which stay at 0.
  EXPECT_EQ(network.counters(AdFormat::Interstitial).show_failures, 2);
  EXPECT_EQ(network.counters(AdFormat::Interstitial).failures, 0);
}

TEST_F(FullScreen, GrantedVideoSendsShownThenRewardThenClosedOnLaterAdvances) {
  // Also with a zero-length video: the reward must still wait for the next
  // advance after "shown", and "closed" for the one after the reward.
  for (double length : {3.0, 0.0}) {
    SCOPED_TRACE(length);
    AdNetwork net({.video_seconds = length});
    set_up_units(net);
    Recorder rec(net);
    request_rewarded(net);
    net.advance(0.5);
    net.show_rewarded(kRewardedUnit, "");
    // Pairs each event with the frame that delivered it. The strict comparisons below then prove
    // that no two of the three came from the same advance.
    std::vector<std::pair<int, std::string>> arrivals;
    // The frame limit ends the loop even if the closed event never comes; the size check then
    // fails.
    for (int frame = 0; frame < 400 && rec.count("rewarded video closed") == 0; ++frame) {
      const std::size_t before = rec.seen.size();
      net.advance(kFrame);
      for (std::size_t i = before; i < rec.seen.size(); ++i) {
        arrivals.emplace_back(frame, rec.seen[i].name);
      }
    }
    ASSERT_EQ(arrivals.size(), 3u);
    ASSERT_EQ(arrivals[0].second, "rewarded video shown");
    ASSERT_EQ(arrivals[1].second, "reward received");
    ASSERT_EQ(arrivals[2].second, "rewarded video closed");
    EXPECT_LT(arrivals[0].first, arrivals[1].first);
    EXPECT_LT(arrivals[1].first, arrivals[2].first);
    // Time moves in whole frames, so the reward may come up to one frame late. For the zero-length
    // video that is the one advance it has to wait.
    EXPECT_NEAR(rec.time_of("reward received") - rec.time_of("rewarded video shown"), length,
                kFrame + 1e-9);
    ASSERT_EQ(rec.rewards.size(), 1u);
    EXPECT_EQ(rec.rewards[0].unit, kRewardedUnit);
    EXPECT_EQ(rec.rewards[0].label, "coins");
    EXPECT_EQ(rec.rewards[0].amount, 1.0);
  }
}

TEST_F(FullScreen, RewardedVideoIsOnScreenUntilItCloses) {
  load_both();
  network.show_rewarded(kRewardedUnit, "");
  // The video starts at the beginning of this advance and not at its end, so one of its three
  // seconds has passed and 2.0 are left.
  network.advance(1.0);
  Screen screen = network.screen();
  EXPECT_TRUE(screen.rewarded.showing);
  EXPECT_NEAR(screen.rewarded.time_left, 2.0, 1e-9);
  EXPECT_FALSE(screen.interstitial.showing);
  ASSERT_GE(frames_until("rewarded video closed"), 0);
  EXPECT_FALSE(network.showing(AdFormat::Rewarded));
}

// A steering word with the events the game must hear and the transcript lines that must be kept
// for one video.
struct OutcomeCase {
  const char* words;
  std::vector<std::string> events;
  std::vector<std::string> outcomes;
};

TEST_F(FullScreen, RewardedOutcomeWordSteersTheNextVideos) {
  const OutcomeCase cases[] = {
      {"rewarded-outcome granted",
       {"rewarded video shown", "reward received", "rewarded video closed"},
       {"outcome reward received"}},
      {"rewarded-outcome closed-early",
       {"rewarded video shown", "rewarded video closed"},
       {"outcome closed early"}},
      {"rewarded-outcome fails-to-play",
       {"rewarded video failed to play"},
       {"outcome failed to play"}},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.words);
    recorder.seen.clear();
    outcomes.clear();
    ASSERT_TRUE(words(network, c.words));
    request_rewarded(network);
    network.advance(0.5);
    // Drops the loaded event, so the list compared below holds only what the show caused.
    recorder.seen.clear();
    network.show_rewarded(kRewardedUnit, "");
    // All cases share one network, so the video has to be finished before the next case: one still
    // on screen would make the next show fail.
    run_frames(network, 300);
    EXPECT_EQ(recorder.names(), c.events);
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_FALSE(network.showing(AdFormat::Rewarded));
  }
}

TEST_F(FullScreen, VideoThatFailsToPlayIsUsedUp) {
  ASSERT_TRUE(words(network, "rewarded-outcome fails-to-play"));
  load_both();
  network.show_rewarded(kRewardedUnit, "");
  network.advance(0.0);
  // The first video never reached the screen, yet it counts as spent: this show finds nothing
  // loaded instead of failing to play again.
  network.show_rewarded(kRewardedUnit, "");
  network.advance(0.0);
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].error, "video failed to play");
  EXPECT_EQ(recorder.seen[1].error, "no rewarded video loaded");
}

TEST_F(FullScreen, CloseEndsTheInterstitialOnceAndEarly) {
  load_both();
  network.show_interstitial(kInterstitialUnit);
  network.advance(0.5);
  ASSERT_TRUE(words(network, "close"));
  EXPECT_TRUE(network.showing(AdFormat::Interstitial));
  network.advance(0.0);
  EXPECT_FALSE(network.showing(AdFormat::Interstitial));
  // Runs well past 2.5, when the ad would have ended by itself, to prove that its normal end does
  // not send a second dismissal. The close came at 1.0: half a second of loading plus half a
  // second on screen.
  run_frames(network, 180);
  EXPECT_EQ(recorder.names(),
            (std::vector<std::string>{"interstitial shown", "interstitial dismissed"}));
  EXPECT_NEAR(recorder.time_of("interstitial dismissed"), 1.0, 1e-9);
}

TEST_F(FullScreen, CloseBeforeTheRewardTakesTheRewardAway) {
  load_both();
  network.show_rewarded(kRewardedUnit, "");
  network.advance(1.0);
  // Only one of the three seconds has played. The frames that follow go past the moment the reward
  // was due, so a reward still scheduled would show up in the list.
  ASSERT_TRUE(words(network, "close"));
  run_frames(network, 300);
  EXPECT_EQ(recorder.names(),
            (std::vector<std::string>{"rewarded video shown", "rewarded video closed"}));
  EXPECT_EQ(outcomes, std::vector<std::string>{"outcome closed early"});
}

TEST_F(FullScreen, CloseAfterTheRewardClosesOnce) {
  load_both();
  network.show_rewarded(kRewardedUnit, "");
  // Delivers the shown event by itself. The reward waits for a later advance, so a single
  // advance(3.0) would not be enough to get it.
  network.advance(0.0);
  network.advance(3.0);
  ASSERT_EQ(recorder.count("reward received"), 1);
  // The reward is out but the video has not closed yet, so this close meets the normal one. Only
  // one closed event may result, and the outcome stays a received reward.
  ASSERT_TRUE(words(network, "close"));
  run_frames(network, 10);
  EXPECT_EQ(recorder.count("rewarded video closed"), 1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"outcome reward received"});
}

TEST_F(FullScreen, CloseWithNothingShowingSendsNothing) {
  load_both();
  ASSERT_TRUE(words(network, "close"));
  run_frames(network, 10);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(FullScreen, RewardedVideoCannotStartOverAnInterstitial) {
  load_both();
  network.show_interstitial(kInterstitialUnit);
  // Handled after the interstitial in the same advance, so the screen is already taken when this
  // show is tried.
  network.show_rewarded(kRewardedUnit, "");
  network.advance(0.0);
  ASSERT_EQ(recorder.names(),
            (std::vector<std::string>{"interstitial shown", "rewarded video failed to play"}));
  EXPECT_EQ(recorder.seen[1].error, "a full-screen ad is already showing");
  // The refused show did not use the loaded video up.
  network.advance(2.0);
  network.show_rewarded(kRewardedUnit, "");
  network.advance(0.0);
  EXPECT_EQ(recorder.seen.back().name, "rewarded video shown");
}

}  // namespace
}  // namespace adsdk
