// Subscriptions: what handlers hear when they change the lists, or throw,
// while an event is being delivered.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/adsdk/event_bus.hpp"
#include "platform/engine/log/log.hpp"
#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

// Publishes this one event on a bare EventBus while handlers subscribe, unsubscribe or throw from
// inside the delivery, and counts which of them ran. Publishing calls the handlers before it
// returns, so results are checked straight after it. The last test goes through an AdNetwork
// instead, to check that a handler cannot advance the clock again.
const Event kLoaded = InterstitialLoaded{kInterstitialUnit};

TEST(EventBus, HandlersHearOnlyTheirOwnEventTypeInSubscriptionOrder) {
  EventBus bus;
  std::vector<std::string> calls;
  bus.subscribe<InterstitialLoaded>(
      [&](const InterstitialLoaded& e) { calls.push_back("a " + e.unit); });
  bus.subscribe<BannerLoaded>([&](const BannerLoaded&) { calls.push_back("banner"); });
  bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) { calls.push_back("b"); });
  bus.publish(kLoaded);
  EXPECT_EQ(calls, (std::vector<std::string>{"a " + kInterstitialUnit, "b"}));
}

TEST(EventBus, UnsubscribedDuringDeliveryIsNotCalledLaterInIt) {
  EventBus bus;
  int second_calls = 0;
  // Captured by reference because the token exists only after the second subscribe; the first
  // handler reads it at publish time. On the second publish that handler passes a token already
  // removed, which must do no harm.
  Subscription second;
  bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) { bus.unsubscribe(second); });
  second = bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) { ++second_calls; });
  bus.publish(kLoaded);
  bus.publish(kLoaded);
  EXPECT_EQ(second_calls, 0);
  EXPECT_EQ(bus.handler_count(event_kind<InterstitialLoaded>), 1u);
}

TEST(EventBus, SubscribedDuringDeliveryHearsFromTheNextEvent) {
  EventBus bus;
  int added_calls = 0;
  bool added = false;
  bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) {
    // Keeps the second publish from adding another handler, so the single call counted at the end
    // belongs to the one added during the first.
    if (added) return;
    added = true;
    bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) { ++added_calls; });
  });
  bus.publish(kLoaded);
  EXPECT_EQ(added_calls, 0);
  bus.publish(kLoaded);
  EXPECT_EQ(added_calls, 1);
}

TEST(EventBus, HandlerCanRemoveItself) {
  EventBus bus;
  int calls = 0;
  Subscription self;
  self = bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) {
    ++calls;
    // The handler is removed while it is still running, so the bus must keep it usable until it
    // returns.
    EXPECT_TRUE(bus.unsubscribe(self));
  });
  bus.publish(kLoaded);
  bus.publish(kLoaded);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bus.unsubscribe(self));
}

TEST(EventBus, UnknownTokensAreRefused) {
  EventBus bus;
  const Subscription token = bus.subscribe<RewardedClosed>([](const RewardedClosed&) {});
  // Tries an empty token, the right kind with a wrong id, and the right id with a wrong kind. The
  // real token still works afterwards, so the refused attempts removed nothing.
  EXPECT_FALSE(bus.unsubscribe(Subscription{}));
  EXPECT_FALSE(bus.unsubscribe(Subscription{token.kind, token.id + 1}));
  EXPECT_FALSE(bus.unsubscribe(Subscription{event_kind<BannerLoaded>, token.id}));
  EXPECT_TRUE(bus.unsubscribe(token));
}

TEST(EventBus, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  // The log is shared with other tests, so earlier lines are cleared before counting and capture
  // is switched off again at the end.
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  EventBus bus;
  int after = 0;
  bus.subscribe<InterstitialLoaded>(
      [](const InterstitialLoaded&) { throw std::runtime_error("boom"); });
  bus.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) { ++after; });
  bus.publish(kLoaded);
  EXPECT_EQ(after, 1);
  const auto& lines = engine::debug_log().captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ads: a handler of interstitial loaded failed: boom");
  engine::debug_log().set_capture(false);
  engine::debug_log().clear_capture();
}

TEST(EventBus, AdvanceFromInsideAHandlerDoesNothing) {
  AdNetwork network;
  set_up_units(network);
  ASSERT_TRUE(words(network, "latency 0"));
  // Starting values that the handler must overwrite; if it never ran, the checks below would fail.
  std::size_t inner_steps = 99;
  double inner_time = -1.0;
  network.subscribe<InterstitialLoaded>([&](const InterstitialLoaded&) {
    request_interstitial(network);
    inner_steps = network.advance(5.0);
    inner_time = network.now();
  });
  request_interstitial(network);
  network.advance(0.5);
  EXPECT_EQ(inner_steps, 0u);
  EXPECT_EQ(inner_time, 0.5);
  EXPECT_EQ(network.now(), 0.5);
  // The request made inside the handler is still waiting, even with zero latency: the inner
  // advance returned 0 steps, and the outer one left the request for a later call.
  EXPECT_EQ(network.pending(), 1u);
}

}  // namespace
}  // namespace adsdk
