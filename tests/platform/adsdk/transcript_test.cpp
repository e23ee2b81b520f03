// The transcript hook and the counters, and that targeting data stays out of
// both the hook and the log.

#include <gtest/gtest.h>

#include "platform/engine/log/log.hpp"
#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

using Line = std::pair<std::string, std::string>;

// The hook is set before the units are set up, and the lines are then cleared, so each test starts
// from an empty transcript with the network ready. The hook copies its views into strings because
// the text behind them need not outlive the call.
class Transcript : public ::testing::Test {
 protected:
  Transcript() {
    network.set_transcript_hook([this](std::string_view what, std::string_view unit) {
      lines.emplace_back(std::string(what), std::string(unit));
    });
    set_up_units(network);
    lines.clear();
  }
  AdNetwork network;
  std::vector<Line> lines;
};

// Follows one video through its life: 0.5 s brings the load, the zero step reports the show, and
// the remaining steps carry it through the reward to the close. The reward leaves two lines, the
// event itself and then its outcome.
TEST_F(Transcript, RewardedVideoFromRequestToClose) {
  request_rewarded(network);
  network.advance(0.5);
  network.show_rewarded(kRewardedUnit, "level 3");
  network.advance(0.0);
  network.advance(3.0);
  network.advance(0.0);
  const std::string& u = kRewardedUnit;
  EXPECT_EQ(lines, (std::vector<Line>{{"request rewarded", u},
                                      {"event rewarded video loaded", u},
                                      {"show rewarded", u},
                                      {"event rewarded video shown", u},
                                      {"event reward received", u},
                                      {"outcome reward received", u},
                                      {"event rewarded video closed", u}}));
}

// The handler shows the ad from inside the load event, so "show interstitial" after "event
// interstitial loaded" proves that the line is written before the handlers run. The close command
// is written at once with an empty unit, ahead of the shown event still waiting for an advance.
TEST_F(Transcript, EventLineComesBeforeWhatItsHandlersDo) {
  network.subscribe<InterstitialLoaded>(
      [&](const InterstitialLoaded& e) { network.show_interstitial(e.unit); });
  request_interstitial(network);
  network.advance(0.5);
  ASSERT_TRUE(words(network, "close"));
  network.advance(0.0);
  const std::string& u = kInterstitialUnit;
  EXPECT_EQ(lines, (std::vector<Line>{{"request interstitial", u},
                                      {"event interstitial loaded", u},
                                      {"show interstitial", u},
                                      {"override close", ""},
                                      {"event interstitial shown", u},
                                      {"event interstitial dismissed", u}}));
}

// The dialog is shown before its load has been answered, so the show fails. A zero step is enough
// to deliver that failure, while the load's own answer is not yet due.
TEST_F(Transcript, ConsentOperationsNameTheAppUnit) {
  network.force_gdpr_applicable();
  network.load_consent_dialog();
  network.show_consent_dialog();
  network.advance(0.0);
  // Guards the indexing below; lines after the fourth are not checked.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], (Line{"force consent rules", kBannerUnit}));
  EXPECT_EQ(lines[1], (Line{"load consent dialog", kBannerUnit}));
  EXPECT_EQ(lines[2], (Line{"show consent dialog", kBannerUnit}));
  EXPECT_EQ(lines[3], (Line{"event consent dialog failed", kBannerUnit}));
}

TEST_F(Transcript, TargetingIsKeptButNeverWrittenOut) {
  // The log is shared by the whole process, so capture starts empty here and is switched off and
  // cleared again below.
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  const MediationSetting mediation[] = {{"network", "house"}};
  network.request_rewarded(kRewardedUnit, mediation, "deer,boar,wolf", "age:30", 37.7833, 122.4167,
                           "customer101");
  // A malformed unit takes the failure path, whose messages must keep the data out as well.
  network.request_rewarded("bad unit", mediation, "k", "u", 37.7833, 122.4167, "customer101");
  network.advance(0.5);
  network.show_rewarded(kRewardedUnit, "secret-custom");
  // 300 frames are about 5 s, enough for the video to play and its reward and close to be
  // reported.
  run_frames(network, 300);

  std::vector<std::string> written;
  for (const auto& [what, unit] : lines) written.push_back(what + " " + unit);
  for (const std::string& line : engine::debug_log().captured()) written.push_back(line);
  for (const std::string& line : written) {
    // The coordinates are cut to two decimals, so a rounded or shortened printout is found too.
    for (const char* secret : {"37.78", "122.41", "customer101", "secret-custom", "age:30"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
  // Keeps the search from passing merely because nothing was written.
  EXPECT_GT(lines.size(), 5u);
  engine::debug_log().set_capture(false);
  engine::debug_log().clear_capture();

  // Targeting is kept per format and unit: the bad request made later did not replace it, and the
  // same unit asked for as a banner has none.
  const Targeting* kept = network.targeting(AdFormat::Rewarded, kRewardedUnit);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->latitude, 37.7833);
  EXPECT_EQ(kept->longitude, 122.4167);
  EXPECT_EQ(kept->customer_id, "customer101");
  EXPECT_EQ(kept->keywords, "deer,boar,wolf");
  ASSERT_EQ(kept->mediation_settings.size(), 1u);
  EXPECT_EQ(kept->mediation_settings[0].value, "house");
  EXPECT_EQ(network.targeting(AdFormat::Banner, kRewardedUnit), nullptr);
}

// Requests and shows are counted apart. Showing a rewarded video that was never loaded adds one
// show and one show failure but leaves requests and failures at zero, so a failed show cannot pass
// for a failed load.
TEST_F(Transcript, CountersSplitRequestsFillsAndFailuresByFormat) {
  ASSERT_TRUE(words(network, "fill banner no"));
  request_banner(network);
  request_banner(network);
  request_interstitial(network);
  network.show_rewarded(kRewardedUnit, "");
  network.advance(1.0);
  const Counters& banner = network.counters(AdFormat::Banner);
  EXPECT_EQ(banner.requests, 2);
  EXPECT_EQ(banner.failures, 2);
  EXPECT_EQ(banner.fills, 0);
  const Counters& interstitial = network.counters(AdFormat::Interstitial);
  EXPECT_EQ(interstitial.requests, 1);
  EXPECT_EQ(interstitial.fills, 1);
  const Counters& rewarded = network.counters(AdFormat::Rewarded);
  EXPECT_EQ(rewarded.requests, 0);
  EXPECT_EQ(rewarded.shows, 1);
  EXPECT_EQ(rewarded.show_failures, 1);
  EXPECT_EQ(rewarded.failures, 0);
}

}  // namespace
}  // namespace adsdk
