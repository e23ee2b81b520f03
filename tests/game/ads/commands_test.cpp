/*
 * Drives the advertising commands as a caller outside the scenes would: picking a network profile
 * by name, steering the network with words, asking what shows now, and listening to the
 * transcript. The text results share one rule: an empty string means success, anything else is the
 * message to show. Tests that run the menu install the network before loading scene 0, then let
 * frames pass so that requests can be answered.
 */
#include "ads_world.hpp"
#include "game/ads/ads_commands.hpp"

namespace {

using adsdk::AdFormat;

class Commands : public test::AdsWorld {};

TEST_F(Commands, ProfileFromTheOptionsOrAClearUsageMessage) {
  // The refused name goes first: live() can be null only while no install has succeeded. The
  // message has to repeat the word that was refused.
  const std::string bad = game::install_ad_network(world, "sometimes", 5);
  EXPECT_NE(bad.find("sometimes"), std::string::npos) << bad;
  EXPECT_EQ(adsdk::AdNetworkHost::live(), nullptr) << "nothing installed";
  EXPECT_EQ(game::install_ad_network(world, "offline", 5), "");
  ASSERT_NE(adsdk::AdNetworkHost::live(), nullptr);
  EXPECT_EQ(net().profile(), adsdk::Profile::Offline);
  world.load_scene_now(0);
  seconds(2);
  EXPECT_GT(net().counters(AdFormat::Interstitial).failures, 0);
  EXPECT_EQ(net().counters(AdFormat::Interstitial).fills, 0);
}

TEST_F(Commands, AdsWordsSteerTheNetworkOrReportTheBadWord) {
  open_menu();
  frames(1);
  const std::vector<std::string> bad{"fill", "interstitial", "perhaps"};
  const std::string message = game::run_ads_words(world, bad);
  EXPECT_FALSE(message.empty());
  // One second covers the manager's first request at 0.5 s and its fill, which would show if the
  // refused words had altered the outcome.
  seconds(1);
  EXPECT_TRUE(manager().intestetialloaded) << "a bad command changed nothing";

  const std::vector<std::string> good{"fill", "rewarded", "no"};
  EXPECT_EQ(game::run_ads_words(world, good), "");
  manager().RequestRewarded();
  // Read after the request but before any frame runs, so the failure counted below arrives during
  // the next 1.1 s.
  const int failures = net().counters(AdFormat::Rewarded).failures;
  seconds(1.1);
  EXPECT_GT(net().counters(AdFormat::Rewarded).failures, failures);
}

TEST_F(Commands, AdConditionReadsWhatShowsNow) {
  // With no delay before the break, two frames after ShowInterstitial are enough for the ad to be
  // showing.
  settings().ad_break_delay = 0.f;
  open_menu();
  settle();
  // The last argument is the state wanted: false holds while the ad is hidden, true does not, and
  // found then names the actual state.
  EXPECT_TRUE(game::check_ad_condition(world, "interstitial", false).held);
  const game::AdConditionResult before = game::check_ad_condition(world, "interstitial", true);
  EXPECT_FALSE(before.held);
  EXPECT_EQ(before.found, "hidden");
  manager().ShowInterstitial();
  frames(2);
  EXPECT_TRUE(game::check_ad_condition(world, "interstitial", true).held);
  EXPECT_EQ(game::check_ad_condition(world, "interstitial", false).found, "showing");
  EXPECT_TRUE(game::check_ad_condition(world, "consent", false).held);
  const game::AdConditionResult unknown = game::check_ad_condition(world, "popup", true);
  EXPECT_FALSE(unknown.held);
  EXPECT_NE(unknown.error.find("popup"), std::string::npos);
}

TEST_F(Commands, TranscriptHearsRequestsShowsAndEventsByUnit) {
  std::vector<std::pair<std::string, std::string>> seen;
  game::install_ad_network(world, "normal", 1);
  // Connected between the install and the scene load, so the first note heard is the network's
  // initialise.
  game::connect_ad_transcript(
      world, [&](std::string_view what, std::string_view unit) { seen.emplace_back(what, unit); });
  world.load_scene_now(0);
  seconds(1);
  const std::pair<std::string, std::string> loaded{"event interstitial loaded",
                                                   std::string(game::kInterstitialUnitAndroid)};
  EXPECT_NE(std::find(seen.begin(), seen.end(), loaded), seen.end());
  EXPECT_EQ(seen.front().first, "initialise");
}

TEST_F(Commands, RegistrationHandsOverTheCommandTheConditionAndTheSetup) {
  std::vector<std::string> commands, conditions;
  game::AdsSetupFn setup;
  game::AdsCommandFn ads;
  game::register_ads_commands(
      [&](std::string_view name, game::AdsCommandFn fn) {
        commands.emplace_back(name);
        ads = std::move(fn);
      },
      [&](std::string_view name, game::AdConditionFn) { conditions.emplace_back(name); },
      [&](game::AdsSetupFn fn) { setup = std::move(fn); });
  EXPECT_EQ(commands, std::vector<std::string>{"ads"});
  EXPECT_EQ(conditions, std::vector<std::string>{"ad"});
  // The functions handed over are called as well as counted; setup must run first, since the ads
  // words act on the network it installs.
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup(world, "flaky", 9), "");
  EXPECT_EQ(net().profile(), adsdk::Profile::Flaky);
  const std::vector<std::string> words{"latency", "7200"};
  EXPECT_FALSE(ads(world, words).empty()) << "latency past its bound";
}

}  // namespace
