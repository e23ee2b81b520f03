// Bad calls from the game: malformed ad units, missing plug-ins, calls before
// initialise and out-of-range banner numbers each end in one failure event.

#include <gtest/gtest.h>

#include <functional>

#include "platform/adsdk/ad_unit.hpp"
#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

// Runs a table of bad ad unit ids against a table of network operations, then covers units of the
// wrong format, calls made too early, bad banner numbers and shows with nothing loaded. Each
// combination gets a fresh network and recorder, so exact event lists can be compared without
// leftovers from the case before. Failures are delivered by advance and not by the call itself, so
// the tests advance before they read the error text.
const std::string kMalformed[] = {
    "",
    " ",
    "0123456789abcdef0123456789abcde",    // 31
    "0123456789abcdef0123456789abcdef0",  // 33
    "0123456789ABCDEF0123456789ABCDEF",   // upper case
    "0123456789abcdeg0123456789abcdef",   // not hexadecimal
    "0123456789abcdef 123456789abcdef",
    std::string("0123456789abcdef\0"
                "123456789abcdef",
                32),
};

// One network call with its other arguments fixed, so that a test can vary the ad unit alone.
struct Operation {
  const char* name;
  std::function<void(AdNetwork&, const std::string&)> call;
  // Name of the event a refused call must send. Loading and playing a rewarded video fail with
  // different events, so this cannot be derived from the format.
  const char* failure;
};

// The plug-in test below picks entries by index (0, 1, 3 and 5), so inserting or reordering
// entries means changing those numbers too. The 1 and 3 passed to request_banner are in range as
// position or size, which leaves the ad unit as the only thing to refuse.
const Operation kOperations[] = {
    {"request banner",
     [](AdNetwork& n, const std::string& u) { n.request_banner(u, 1, 3, "", ""); },
     "banner failed"},
    {"show banner", [](AdNetwork& n, const std::string& u) { n.show_banner(u, true); },
     "banner failed"},
    {"destroy banner", [](AdNetwork& n, const std::string& u) { n.destroy_banner(u); },
     "banner failed"},
    {"request interstitial",
     [](AdNetwork& n, const std::string& u) { n.request_interstitial(u, "", ""); },
     "interstitial failed"},
    {"show interstitial", [](AdNetwork& n, const std::string& u) { n.show_interstitial(u); },
     "interstitial failed"},
    {"request rewarded",
     [](AdNetwork& n, const std::string& u) { n.request_rewarded(u, {}, "", "", 0, 0, ""); },
     "rewarded video failed to load"},
    {"show rewarded", [](AdNetwork& n, const std::string& u) { n.show_rewarded(u, ""); },
     "rewarded video failed to play"},
};

TEST(AdUnits, OnlyThirtyTwoLowercaseHexCharactersAreValid) {
  EXPECT_TRUE(is_valid_ad_unit(kBannerUnit));
  EXPECT_TRUE(is_valid_ad_unit("ffffffffffffffffffffffffffffffff"));
  // Four of these ids are 32 characters long, so checking the length alone would accept them. The
  // one with a zero byte is 16 + 1 + 15 characters; it needs the explicit length, or the string
  // would end at the zero, and its literal is split because \0 followed by 12 would be read as the
  // single octal escape \012.
  for (const std::string& id : kMalformed) EXPECT_FALSE(is_valid_ad_unit(id)) << "'" << id << "'";
}

TEST(AdErrors, MalformedUnitFailsEveryOperationOnTheNextAdvance) {
  for (const Operation& op : kOperations) {
    for (const std::string& id : kMalformed) {
      SCOPED_TRACE(std::string(op.name) + " '" + id + "'");
      AdNetwork network;
      set_up_units(network);
      Recorder recorder(network);
      op.call(network, id);
      EXPECT_TRUE(recorder.seen.empty());
      network.advance(0.0);
      ASSERT_EQ(recorder.names(), std::vector<std::string>{op.failure});
      EXPECT_EQ(recorder.seen[0].error, "invalid ad unit");
      // The event must carry the id exactly as passed, even when it is empty or has a zero byte
      // inside.
      EXPECT_EQ(recorder.seen[0].unit, id);
    }
  }
}

TEST(AdErrors, UnitWithoutPluginsForTheFormatFails) {
  // Each unit has plug-ins for its own format only; use it for another.
  const std::pair<std::size_t, const std::string*> cases[] = {
      {0, &kInterstitialUnit}, {1, &kRewardedUnit}, {3, &kBannerUnit}, {5, &kBannerUnit}};
  for (const auto& [index, unit] : cases) {
    const Operation& op = kOperations[index];
    SCOPED_TRACE(op.name);
    AdNetwork network;
    set_up_units(network);
    Recorder recorder(network);
    op.call(network, *unit);
    network.advance(0.0);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{op.failure});
    EXPECT_EQ(recorder.seen[0].error, "plugins not loaded");
  }
}

TEST(AdErrors, RequestsBeforeInitialiseFail) {
  AdNetwork network;
  const std::vector<std::string> units{kBannerUnit};
  network.load_banner_plugins(units);
  // A malformed unit leaves the network uninitialised, and a later call with a valid one must
  // still work.
  network.initialise("not an ad unit");
  EXPECT_FALSE(network.initialised());
  Recorder recorder(network);
  request_banner(network);
  network.advance(0.0);
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(recorder.seen[0].error, "not initialised");

  network.initialise(kBannerUnit);
  EXPECT_TRUE(network.initialised());
  // The plug-ins loaded before initialise still count: they are not loaded again, and this request
  // fills.
  request_banner(network);
  network.advance(0.5);
  EXPECT_EQ(recorder.seen.back().name, "banner loaded");
}

TEST(AdErrors, BannerNumbersOutsideTheirRangeFail) {
  // Each row steps just outside one range, 0 to 6 for positions or 0 to 11 for sizes, and keeps
  // the other number valid, so the error text shows which check refused it.
  const std::tuple<int, int, const char*> cases[] = {
      {-1, 0, "invalid banner position"},
      {7, 0, "invalid banner position"},
      {0, -1, "invalid banner size"},
      {0, 12, "invalid banner size"},
  };
  for (const auto& [position, size, error] : cases) {
    SCOPED_TRACE(error);
    AdNetwork network;
    set_up_units(network);
    Recorder recorder(network);
    request_banner(network, position, size);
    network.advance(0.0);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{"banner failed"});
    EXPECT_EQ(recorder.seen[0].error, error);
    EXPECT_EQ(network.counters(AdFormat::Banner).failures, 1);
    // A refused request must leave nothing scheduled, or a fill could still arrive later.
    EXPECT_EQ(network.pending(), 0u);
  }
}

TEST(AdErrors, ShowingWithNothingLoadedFails) {
  AdNetwork network;
  set_up_units(network);
  Recorder recorder(network);
  network.show_interstitial(kInterstitialUnit);
  network.show_rewarded(kRewardedUnit, "");
  network.advance(0.0);
  // Each show fails on its own, and the errors arrive in the order of the calls.
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].error, "no interstitial loaded");
  EXPECT_EQ(recorder.seen[1].error, "no rewarded video loaded");
  EXPECT_FALSE(network.showing(AdFormat::Interstitial));
  EXPECT_FALSE(network.showing(AdFormat::Rewarded));
}

}  // namespace
}  // namespace adsdk
