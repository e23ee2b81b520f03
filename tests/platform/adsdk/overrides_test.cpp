// The `ads WORDS` steering command and the profile names.

#include <gtest/gtest.h>

#include "platform/adsdk/overrides.hpp"
#include "platform/adsdk/profile.hpp"
#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

// Parsing is an exact match. "Normal" shows that case is not folded and "flaky " that blanks are
// not trimmed, so both give an empty optional just like "" and "online".
TEST(AdProfiles, NamesParseAndOthersAreRejectedWithAMessage) {
  EXPECT_EQ(parse_profile("normal"), Profile::Normal);
  EXPECT_EQ(parse_profile("offline"), Profile::Offline);
  EXPECT_EQ(parse_profile("flaky"), Profile::Flaky);
  for (const char* text : {"", "Normal", "online", "flaky "}) {
    EXPECT_FALSE(parse_profile(text).has_value()) << text;
  }
  // The message must quote the rejected word and list the accepted names, so a new profile name
  // changes this expectation too.
  const std::string message = unknown_profile_message("online");
  EXPECT_NE(message.find("'online'"), std::string::npos) << message;
  EXPECT_NE(message.find("normal, offline or flaky"), std::string::npos) << message;
}

TEST(AdWords, BadWordsAreRejectedNamingTheFault) {
  // Each row pairs a command line with a fragment of the message it must produce, so the rest of
  // the wording may change freely. Too few words and too many both answer with the usage text. For
  // latency, "1s" shows that the whole word must be a number, while "nan" and "inf" are refused
  // although the standard number parsers accept them.
  const std::pair<const char*, const char*> cases[] = {
      {"", "expected one of fill"},
      {"fil banner yes", "unknown word 'fil'"},
      {"fill", "expected `ads fill banner|interstitial|rewarded yes|no`"},
      {"fill banner", "expected `ads fill"},
      {"fill consent yes", "unknown format 'consent'"},
      {"fill video yes", "unknown format 'video'"},
      {"fill banner maybe", "expected yes or no, got 'maybe'"},
      {"fill banner yes now", "expected `ads fill"},
      {"latency", "expected `ads latency SECONDS`"},
      {"latency soon", "got 'soon'"},
      {"latency -1", "got '-1'"},
      {"latency 3601", "got '3601'"},
      {"latency 1s", "got '1s'"},
      {"latency nan", "got 'nan'"},
      {"latency inf", "got 'inf'"},
      {"rewarded-outcome paid", "unknown outcome 'paid'"},
      {"consent-applies perhaps", "got 'perhaps'"},
      {"consent-status given", "unknown status 'given'"},
      {"close now", "expected `ads close`"},
  };
  for (const auto& [line, fragment] : cases) {
    // A new network for each row keeps one line from influencing the next.
    AdNetwork network;
    const Status status = network.apply_words(line);
    EXPECT_FALSE(status.ok()) << line;
    EXPECT_NE(status.message().find(fragment), std::string::npos)
        << line << " -> " << status.message();
  }
}

// The three rejected lines are judged by later behaviour: the banner still fills after the usual
// 0.5 s, and the consent rules are still Unknown. A command that stored part of its values before
// finding the bad word would show up here.
TEST(AdWords, RejectedWordsChangeNothing) {
  AdNetwork network;
  set_up_units(network);
  Recorder recorder(network);
  EXPECT_FALSE(network.apply_words("fill banner maybe"));
  EXPECT_FALSE(network.apply_words("latency -3"));
  EXPECT_FALSE(network.apply_words("consent-applies perhaps"));
  request_banner(network);
  network.advance(0.5);
  EXPECT_EQ(recorder.names(), std::vector<std::string>{"banner loaded"});
  EXPECT_EQ(network.is_gdpr_applicable(), GdprApplies::Unknown);
}

// Parsing needs no network: it turns words into a variant, or into an error text. The optional is
// asserted first because reading an empty one is undefined.
TEST(AdWords, ParsedValuesCarryTheirArguments) {
  const std::string_view fill[] = {"fill", "rewarded", "no"};
  const ParsedOverride parsed = parse_override(fill);
  ASSERT_TRUE(parsed.value.has_value()) << parsed.error;
  const auto* f = std::get_if<FillOverride>(&*parsed.value);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->format, AdFormat::Rewarded);
  EXPECT_FALSE(f->fill);

  const std::string_view latency[] = {"latency", "0.25"};
  const ParsedOverride l = parse_override(latency);
  ASSERT_TRUE(l.value.has_value()) << l.error;
  // 0.25 has an exact binary form, so plain equality holds here.
  EXPECT_EQ(std::get<LatencyOverride>(*l.value).seconds, 0.25);
}

// A vector of strings takes the same path as a text line, for accepted words and for the usage
// message alike.
TEST(AdWords, OwnedWordsWorkLikeViews) {
  AdNetwork network;
  EXPECT_TRUE(network.apply_words(std::vector<std::string>{"consent-applies", "no"}));
  EXPECT_EQ(network.is_gdpr_applicable(), GdprApplies::No);
  const Status bad = network.apply_words(std::vector<std::string>{"consent-applies"});
  EXPECT_NE(bad.message().find("expected `ads consent-applies"), std::string::npos);
}

// The banner fills at 0.5 s while the refused interstitial fails at 1.0 s, so the failure is the
// second event seen.
TEST(AdWords, FillForcesOneFormatOnly) {
  AdNetwork network;
  set_up_units(network);
  Recorder recorder(network);
  ASSERT_TRUE(words(network, "fill interstitial no"));
  request_banner(network);
  request_interstitial(network);
  network.advance(1.0);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"banner loaded", "interstitial failed"}));
  EXPECT_EQ(recorder.seen[1].error, "no fill");
  EXPECT_NEAR(recorder.seen[1].time, 1.0, 1e-9);
}

// Only the rewarded answer is due at 0.5 s. The interstitial still follows the offline profile,
// whose failure would come at 1.0 s, after this test stops.
TEST(AdWords, FillYesOverridesTheOfflineProfile) {
  AdNetwork network({.profile = Profile::Offline});
  set_up_units(network);
  Recorder recorder(network);
  ASSERT_TRUE(words(network, "fill rewarded yes"));
  request_rewarded(network);
  request_interstitial(network);
  network.advance(0.5);
  EXPECT_EQ(recorder.names(), std::vector<std::string>{"rewarded video loaded"});
}

// One latency governs fills and failures alike, so just the number of events is checked: normal
// gives a load, offline a failure. The odd spacing in the line shows that runs of blanks and tabs
// separate words.
TEST(AdWords, LatencySetsWhenLoadsAnswer) {
  for (const char* profile : {"normal", "offline"}) {
    SCOPED_TRACE(profile);
    AdNetwork network({.profile = *parse_profile(profile)});
    set_up_units(network);
    Recorder recorder(network);
    ASSERT_TRUE(words(network, "   latency\t2.5 "));
    request_interstitial(network);
    network.advance(2.499);
    EXPECT_TRUE(recorder.seen.empty());
    network.advance(0.001);
    EXPECT_EQ(recorder.seen.size(), 1u);
  }
}

}  // namespace
}  // namespace adsdk
