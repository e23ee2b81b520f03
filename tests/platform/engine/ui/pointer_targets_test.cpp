// What a click reaches and where a pad's focus goes, on a small screen of widgets laid out on
// a 1920x1080 screen (reference pixels are screen pixels there).

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/pointer_targets.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace {

constexpr glm::vec2 kScreen{1920.f, 1080.f};

// A behaviour for the buttons to point at; pressing is not what these cases check.
class Target final : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Target>("Target").build();
    return info;
  }
};

struct Screen {
  engine::World world;
  Target* target = nullptr;

  Screen() { target = &world.create_object("target").add_component<Target>(); }
  engine::SceneObject& widget(std::string name, glm::vec2 centre, glm::vec2 size,
                              engine::SceneObject* parent = nullptr, float alpha = 0.f) {
    engine::SceneObject& g =
        world.create_object(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
    auto& w = g.add_component<engine::Widget>();
    w.rect = engine::UiRect::centred({0.f, 0.f}, size, centre);
    w.background.a = alpha;
    return g;
  }
  engine::SceneObject& button(std::string name, glm::vec2 centre, glm::vec2 size = {200.f, 100.f},
                              engine::SceneObject* parent = nullptr) {
    engine::SceneObject& g = widget(std::move(name), centre, size, parent);
    g.add_component<engine::Button>().target = target;
    return g;
  }
  std::string at(glm::vec2 p) const {
    const engine::SceneObject* g = engine::topmost_at(world, kScreen, p);
    return g != nullptr ? g->name() : "nothing";
  }
};

TEST(PointerTargets, APointReachesOnlyTheTopmostWidgetThatTakesInput) {
  Screen s;
  // A menu button, then a dialog over it (a shaded full-screen panel holding its own
  // button with a label), as the privacy panel lies over the main panel's Exit.
  s.button("Exit", {960.f, 300.f});
  s.button("Hidden", {300.f, 300.f}).set_active(false);
  engine::SceneObject& clear = s.widget("ClearPanel", {960.f, 540.f}, {1920.f, 1080.f});
  s.button("UnderClear", {1500.f, 800.f}, {200.f, 100.f}, &clear);
  engine::SceneObject& dialog = s.widget("Dialog", {960.f, 540.f}, {1920.f, 1080.f}, nullptr, 0.6f);
  engine::SceneObject& agree = s.button("Agree", {900.f, 300.f}, {200.f, 100.f}, &dialog);
  s.widget("AgreeLabel", {900.f, 300.f}, {200.f, 100.f}, &agree).add_component<engine::Text>();
  engine::SceneObject& greyed = s.button("Greyed", {1300.f, 300.f}, {200.f, 100.f}, &dialog);
  greyed.get_component<engine::Button>()->interactable = false;

  struct Case {
    glm::vec2 point;
    const char* reaches;
  };
  const Case cases[] = {
      {{900.f, 300.f}, "Agree"},    // through its own label, not the Exit beneath
      {{1040.f, 300.f}, "Dialog"},  // Exit's part outside Agree: the dialog's shade stops it
      {{1300.f, 300.f}, "Dialog"},  // a button that cannot be pressed takes nothing
      {{1500.f, 800.f}, "Dialog"},  // a clear panel lets input through, the shade does not
      {{999.9f, 300.f}, "Agree"},   // right edge is outside, left edge inside
      {{1000.f, 300.f}, "Dialog"},
  };
  for (const Case& c : cases) EXPECT_EQ(s.at(c.point), c.reaches) << c.point.x << "," << c.point.y;

  dialog.set_active(false);
  EXPECT_EQ(s.at({1040.f, 300.f}), "Exit");
  EXPECT_EQ(s.at({1500.f, 800.f}), "UnderClear");
  EXPECT_EQ(s.at({300.f, 300.f}), "nothing") << "inactive widgets take nothing";
}

TEST(PointerTargets, ReachableButtonsLeaveOutThoseUnderAnOpenDialog) {
  Screen s;
  s.button("Play", {960.f, 600.f});
  s.button("Exit", {960.f, 240.f});
  engine::SceneObject& dialog = s.widget("Dialog", {960.f, 540.f}, {800.f, 500.f}, nullptr, 1.f);
  s.button("Yes", {860.f, 540.f}, {150.f, 80.f}, &dialog);
  s.button("No", {1060.f, 540.f}, {150.f, 80.f}, &dialog);
  const auto names = [&] {
    std::string out;
    for (const auto& h : engine::reachable_buttons(s.world, kScreen)) out += h->name() + " ";
    return out;
  };
  // Exit's centre (y 240) lies below the dialog (y 290..790), though its top edge does not;
  // Play's lies inside it.
  EXPECT_EQ(names(), "Exit Yes No ");
  dialog.set_active(false);
  EXPECT_EQ(names(), "Play Exit ");
}

TEST(PointerTargets, FocusMovesToTheNearestButtonInTheDirectionAsked) {
  Screen s;
  // A column of three with one button off to the right of the middle one, slightly higher.
  engine::SceneObject& top = s.button("Top", {960.f, 800.f});
  engine::SceneObject& middle = s.button("Middle", {960.f, 540.f});
  engine::SceneObject& bottom = s.button("Bottom", {960.f, 280.f});
  engine::SceneObject& side = s.button("Side", {1500.f, 600.f});
  const auto buttons = engine::reachable_buttons(s.world, kScreen);
  const auto from = [&](engine::SceneObject& g, glm::vec2 dir) {
    const auto next = engine::next_focus(buttons, &g, dir, kScreen);
    return next.alive() ? next->name() : std::string("none");
  };
  EXPECT_EQ(from(middle, {0.f, 1.f}), "Top")
      << "straight up beats the nearer button off to the side";
  EXPECT_EQ(from(middle, {0.f, -1.f}), "Bottom");
  EXPECT_EQ(from(middle, {1.f, 0.f}), "Side");
  EXPECT_EQ(from(top, {0.f, 1.f}), "none") << "nothing further that way: the focus stays";
  EXPECT_EQ(from(side, {-1.f, 0.f}), "Middle");
  EXPECT_EQ(from(bottom, {0.f, 1.f}), "Middle");
  EXPECT_EQ(engine::next_focus(buttons, {}, {0.f, -1.f}, kScreen)->name(), "Top")
      << "with no focus yet the first button takes it";
}

}  // namespace
