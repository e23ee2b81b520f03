// Where presses of the mouse and of fingers go: the one thing on top under each, several
// fingers at once on the touch controls, and the ad overlay taking input only where and while
// it draws. The screen is 1920x1080, where reference pixels are screen pixels; points are
// window pixels from the top left.

#include <gtest/gtest.h>

#include <string>

#include "frontend/ad_overlay.hpp"
#include "frontend/pointer_router.hpp"
#include "platform/adsdk/ad_network.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace {

constexpr float kW = 1920.f, kH = 1080.f;

class Counter final : public engine::Behaviour {
 public:
  int presses = 0;
  void Hit() { ++presses; }
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<Counter>("Counter").op("Hit", &Counter::Hit).build();
    return info;
  }
};

struct Screen {
  engine::World world;
  Counter* counter = nullptr;
  frontend::PointerRouter router;
  frontend::AdOverlay no_ads;

  Screen() {
    counter = &world.create_object("counter").add_component<Counter>();
    router.set_screen(ImVec2(kW, kH));
    no_ads.layout(nullptr, static_cast<int>(kW), static_cast<int>(kH));
  }
  // A widget centred at a window point (top-left origin).
  engine::SceneObject& widget(std::string name, ImVec2 centre, glm::vec2 size, float alpha = 0.f) {
    engine::SceneObject& g = world.create_object(std::move(name));
    auto& w = g.add_component<engine::Widget>();
    w.rect = engine::UiRect::centred({0.f, 0.f}, size, {centre.x, kH - centre.y});
    w.background.a = alpha;
    return g;
  }
  engine::SceneObject& button(std::string name, ImVec2 centre) {
    engine::SceneObject& g = widget(std::move(name), centre, {200.f, 100.f}, 1.f);
    auto& b = g.add_component<engine::Button>();
    b.target = counter;
    b.operation = "Hit";
    return g;
  }
  engine::SceneObject& control(std::string name, ImVec2 centre, glm::vec2 size,
                               engine::TouchControl::Kind kind, std::string button = {}) {
    engine::SceneObject& g = widget(std::move(name), centre, size, 0.2f);
    auto& c = g.add_component<engine::TouchControl>();
    c.kind = kind;
    c.button = std::move(button);
    return g;
  }
  // The virtual button as the next frame samples it.
  bool held(std::string_view name) {
    world.input().touch().begin_frame();
    return world.input().touch().button(name);
  }
};

using Kind = engine::TouchControl::Kind;

TEST(PointerRouter, SeveralFingersWorkTheTouchControlsAtOnce) {
  Screen s;
  s.control("LookArea", ImVec2(1440.f, 540.f), {960.f, 1080.f}, Kind::LookPad);
  s.control("MovePad", ImVec2(300.f, 800.f), {320.f, 320.f}, Kind::MovePad);
  s.control("Fire", ImVec2(1700.f, 800.f), {200.f, 200.f}, Kind::HeldButton, "Fire");

  // Finger 1 just inside the pad's right edge, finger 2 on Fire, finger 3 dragging on the look
  // area.
  s.router.down(s.world, s.no_ads, 1, ImVec2(459.f, 800.f));
  EXPECT_NEAR(s.router.pad_move().x, 1.f, 0.01f);
  EXPECT_EQ(s.router.down(s.world, s.no_ads, 2, ImVec2(1700.f, 800.f)),
            frontend::PointerRouter::Reached::Widget);
  EXPECT_EQ(s.router.down(s.world, s.no_ads, 3, ImVec2(1200.f, 300.f)),
            frontend::PointerRouter::Reached::PlayView);
  s.router.move(s.world, 3, ImVec2(1300.f, 280.f));
  const glm::vec2 look = s.router.take_look();
  EXPECT_NEAR(look.x, 10.f, 1e-3f) << "100 pixels right at 0.1 units a pixel";
  EXPECT_NEAR(look.y, 2.f, 1e-3f) << "up the screen looks up";
  EXPECT_EQ(s.router.take_look(), glm::vec2(0.f)) << "a drag is taken once";
  EXPECT_TRUE(s.held("Fire"));

  // The pad follows its finger, beyond the edge too (clamped to the unit circle).
  s.router.move(s.world, 1, ImVec2(300.f, 720.f));
  EXPECT_NEAR(s.router.pad_move().y, 0.5f, 1e-3f);
  EXPECT_NEAR(s.router.pad_move().x, 0.f, 1e-3f);
  s.router.move(s.world, 1, ImVec2(300.f, 400.f));
  EXPECT_NEAR(s.router.pad_move().y, 1.f, 1e-3f);

  // A second finger on Fire keeps it down when the first lifts; sliding off lets it go.
  s.router.down(s.world, s.no_ads, 4, ImVec2(1650.f, 850.f));
  s.router.up(s.world, s.no_ads, nullptr, 2, ImVec2(1700.f, 800.f));
  EXPECT_TRUE(s.held("Fire"));
  s.router.move(s.world, 4, ImVec2(1400.f, 850.f));
  EXPECT_FALSE(s.held("Fire"));
  EXPECT_NEAR(s.router.pad_move().y, 1.f, 1e-3f) << "the pad's finger is still down";
  s.router.up(s.world, s.no_ads, nullptr, 1, ImVec2(300.f, 400.f));
  EXPECT_EQ(s.router.pad_move(), glm::vec2(0.f));
}

TEST(PointerRouter, AButtonIsPressedOnlyWhenLetGoOverItWithNothingComeUpOverIt) {
  Screen s;
  s.button("Play", ImVec2(960.f, 540.f));
  const auto click = [&](ImVec2 down, ImVec2 up, auto&& between) {
    s.router.down(s.world, s.no_ads, frontend::PointerRouter::kMouse, down);
    between();
    s.router.up(s.world, s.no_ads, nullptr, frontend::PointerRouter::kMouse, up);
  };
  const auto nothing = [] {};
  click(ImVec2(960.f, 540.f), ImVec2(1000.f, 560.f), nothing);
  EXPECT_EQ(s.counter->presses, 1);
  click(ImVec2(960.f, 540.f), ImVec2(1500.f, 540.f), nothing);
  EXPECT_EQ(s.counter->presses, 1) << "let go elsewhere: no press";
  click(ImVec2(100.f, 100.f), ImVec2(960.f, 540.f), nothing);
  EXPECT_EQ(s.counter->presses, 1) << "pressed elsewhere, let go over it: no press";
  engine::SceneObject* dialog = nullptr;
  click(ImVec2(960.f, 540.f), ImVec2(960.f, 540.f), [&] {
    dialog = &s.widget("Dialog", ImVec2(960.f, 540.f), {800.f, 600.f}, 0.8f);
  });
  EXPECT_EQ(s.counter->presses, 1) << "a dialog came up over it in between";
  dialog->set_active(false);
  click(ImVec2(960.f, 540.f), ImVec2(960.f, 540.f), nothing);
  EXPECT_EQ(s.counter->presses, 2);
}

TEST(PointerRouter, AdsTakeInputOnlyWhereAndWhileTheyDraw) {
  Screen s;
  // A button right under the banner's place at the bottom centre, one beside it.
  s.button("Under", ImVec2(960.f, 1040.f));
  s.button("Beside", ImVec2(1500.f, 1040.f));
  adsdk::AdNetwork network({.screen_width_px = static_cast<int>(kW)});
  const std::string banner(32, 'a'), interstitial(32, 'b');
  network.initialise(banner);
  network.load_banner_plugins(std::vector<std::string>{banner});
  network.load_interstitial_plugins(std::vector<std::string>{interstitial});
  network.request_banner(banner, 5, 2, "", "");  // bottom centre, 320 x 50
  network.request_interstitial(interstitial, "", "");
  for (int i = 0; i < 600 && !network.screen().banner.showing; ++i) network.advance(0.1);
  ASSERT_TRUE(network.screen().banner.showing);
  frontend::AdOverlay ads;
  ads.layout(&network, static_cast<int>(kW), static_cast<int>(kH));
  const auto tap = [&](ImVec2 p) {
    const auto r = s.router.down(s.world, ads, 9, p);
    s.router.up(s.world, ads, &network, 9, p);
    return r;
  };
  using R = frontend::PointerRouter::Reached;
  EXPECT_EQ(tap(ImVec2(960.f, 1040.f)), R::Overlay) << "the banner's 640 x 100 strip";
  EXPECT_EQ(s.counter->presses, 0);
  EXPECT_EQ(tap(ImVec2(1500.f, 1040.f)), R::Widget);
  EXPECT_EQ(s.counter->presses, 1);

  // A full-screen ad holds every point while it shows; its Close button closes it.
  network.show_interstitial(interstitial);
  for (int i = 0; i < 100 && !network.screen().interstitial.showing; ++i) network.advance(0.1);
  ASSERT_TRUE(network.screen().interstitial.showing);
  ads.layout(&network, static_cast<int>(kW), static_cast<int>(kH));
  EXPECT_TRUE(ads.modal());
  EXPECT_EQ(tap(ImVec2(1500.f, 1040.f)), R::Overlay);
  EXPECT_EQ(s.counter->presses, 1);
  const auto close = ads.buttons();
  ASSERT_EQ(close.size(), 1u);
  const ImVec2 c((close[0].rect.x + close[0].rect.z) / 2, (close[0].rect.y + close[0].rect.w) / 2);
  tap(c);
  network.advance(0.1);
  EXPECT_FALSE(network.screen().interstitial.showing);
  ads.layout(&network, static_cast<int>(kW), static_cast<int>(kH));
  EXPECT_FALSE(ads.modal());
  EXPECT_EQ(tap(ImVec2(1500.f, 1040.f)), R::Widget) << "gone, it takes nothing";
  EXPECT_EQ(s.counter->presses, 2);
}

}  // namespace
