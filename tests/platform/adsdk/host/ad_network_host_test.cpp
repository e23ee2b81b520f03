#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kUnit = "0123456789abcdef0123456789abcdef";

// Asks for an interstitial in its first update and notes, per frame, when
// the request returns and when the answer arrives.
class Requester : public engine::Behaviour {
 public:
  std::vector<std::string> journal;
  bool ask_in_start = false;  // ask in start, before the host's update of that frame
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Requester>("Requester").build();
    return info;
  }

 protected:
  void on_enable() override {
    adsdk::AdNetwork& net = adsdk::AdNetworkHost::network();
    token_ = net.subscribe<adsdk::InterstitialLoaded>([this](const adsdk::InterstitialLoaded&) {
      journal.push_back("loaded " + std::to_string(world().clock().frame()));
    });
  }
  void start() override {
    if (ask_in_start) ask();
  }
  void update() override { ask(); }

 private:
  void ask() {
    if (asked_) return;
    asked_ = true;
    adsdk::AdNetwork& net = adsdk::AdNetworkHost::network();
    net.initialise(kUnit);
    const std::vector<std::string> units{kUnit};
    net.load_interstitial_plugins(units);
    net.request_interstitial(kUnit, "", "");
    journal.push_back("asked " + std::to_string(world().clock().frame()));
  }

  adsdk::Subscription token_;
  bool asked_ = false;
};

struct Host : ::testing::Test {
  engine::World world;
  void run(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
};

TEST_F(Host, AdvancesTheNetworkByUnscaledTimeEvenWhenPaused) {
  adsdk::AdNetworkHost::install(world);
  world.clock().set_time_scale(0.f);
  run(30);
  EXPECT_NEAR(adsdk::AdNetworkHost::network().now(), 30 * kFrame, 1e-6);
  EXPECT_EQ(world.clock().game_time(), 0.0);
}

TEST_F(Host, AnswersArriveInALaterFrameAfterTheLatency) {
  adsdk::AdNetworkHost::install(world);
  auto& requester = world.create_object("requester").add_component<Requester>();
  run(60);
  ASSERT_EQ(requester.journal.size(), 2u);
  EXPECT_EQ(requester.journal[0], "asked 1");
  // 0.5 s of fill latency at 60 frames a second, counted from the frame after the ask.
  EXPECT_EQ(requester.journal[1], "loaded 31");
}

// Asked in a start, which runs before the host's update of the frame: the
// latency still counts from that frame, not from the host's last update.
TEST_F(Host, AnAskBeforeTheHostsUpdateIsTimedFromItsOwnFrame) {
  adsdk::AdNetworkHost::install(world);
  engine::SceneObject& object = world.create_object("requester");
  object.set_active(false);
  auto& requester = object.add_component<Requester>();
  requester.ask_in_start = true;
  run(5);
  object.set_active(true);
  run(60);
  ASSERT_EQ(requester.journal.size(), 2u);
  EXPECT_EQ(requester.journal[0], "asked 6");
  EXPECT_EQ(requester.journal[1], "loaded 36");
}

TEST_F(Host, SurvivesSceneLoadsWithItsNetwork) {
  world.scenes().add(0, "a", [](engine::World& w) { w.create_object("a"); });
  world.scenes().add(1, "b", [](engine::World& w) { w.create_object("b"); });
  adsdk::AdNetworkHost& host = adsdk::AdNetworkHost::install(world);
  adsdk::AdNetwork* net = host.get();
  world.load_scene_now(0);
  run(10);
  world.load_scene(1);
  run(10);
  ASSERT_EQ(world.current_scene(), 1);
  ASSERT_NE(adsdk::AdNetworkHost::live(), nullptr);
  EXPECT_EQ(&adsdk::AdNetworkHost::network(), net);
  EXPECT_NEAR(net->now(), 20 * kFrame, 1e-6) << "advanced in every frame, across the load";
}

TEST_F(Host, OneNetworkPerRun) {
  adsdk::AdNetworkHost& first = adsdk::AdNetworkHost::install(
      world, adsdk::Config{.profile = adsdk::Profile::Offline, .seed = 4});
  EXPECT_EQ(&adsdk::AdNetworkHost::install(world), &first) << "a second install changes nothing";
  EXPECT_EQ(&adsdk::AdNetworkHost::ensure(world), &first);
  EXPECT_EQ(first.get()->profile(), adsdk::Profile::Offline);
  // A copy of the host's object hosts nothing, so the clock still runs once a frame.
  engine::SceneObject& copy = world.instantiate(first.scene_object(), {}, {1, 0, 0, 0});
  EXPECT_EQ(copy.get_component<adsdk::AdNetworkHost>()->get(), nullptr);
  run(12);
  EXPECT_NEAR(first.get()->now(), 12 * kFrame, 1e-6);
  EXPECT_EQ(adsdk::AdNetworkHost::live(), &first);
}

TEST(HostAbsent, NetworkIsAMissingReferenceAndEnsureCreatesOne) {
  {
    engine::World world;
    EXPECT_THROW(adsdk::AdNetworkHost::network(), engine::MissingReference);
    adsdk::AdNetworkHost& host = adsdk::AdNetworkHost::ensure(world);
    EXPECT_EQ(host.get()->profile(), adsdk::Profile::Normal);
    EXPECT_TRUE(host.scene_object().persistent());
  }
  EXPECT_EQ(adsdk::AdNetworkHost::live(), nullptr) << "an ended world leaves no host behind";
}

}  // namespace
