// The level's screen layout at a 16:9 and a 19.5:9 phone and a 4:3 tablet: every element on
// screen, none under the banner's band, and nothing seen at the same time covering another -
// the map, the HUD and the touch controls included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_fixture.hpp"
#include "platform/engine/ui/banner_band.hpp"

namespace {

using Elements = std::vector<const engine::SceneObject*>;

glm::vec4 rect_of(const engine::SceneObject& g, glm::vec2 screen) {
  return g.get_component<engine::Widget>()->rect.resolve(screen);
}

// A text that names the widget it sits on: a button's caption, the ammunition panel's count.
bool is_label(const engine::SceneObject& g) {
  const engine::Transform* parent = g.transform().parent();
  if (parent == nullptr) return false;
  const engine::SceneObject& p = parent->scene_object();
  const auto* pw = p.get_component<engine::Widget>();
  if (pw == nullptr) return false;
  return p.get_component<engine::Button>() != nullptr ||
         rect_of(p, {1920.f, 1080.f}) == rect_of(g, {1920.f, 1080.f});
}

bool is_look_area(const engine::SceneObject& g) {
  const auto* c = g.get_component<engine::TouchControl>();
  return c != nullptr && c->kind == engine::TouchControl::Kind::LookPad;
}

// What the player reads, presses or touches; full-screen shades and decoration over the view
// (the crosshair, the scope's mask), which input passes through, are not elements. Children
// that a panel shows now and then (the start button, the pickup prompt, the video error) are
// taken whatever their flag, since each can show with the rest of its panel.
void elements_under(const engine::SceneObject& g, Elements& out) {
  if (const auto* w = g.get_component<engine::Widget>();
      w != nullptr && w->takes_input && !is_label(g)) {
    const bool full = w->rect.anchor_min == glm::vec2(0.f) && w->rect.anchor_max == glm::vec2(1.f);
    if (g.get_component<engine::Button>() || g.get_component<engine::Slider>() ||
        g.get_component<engine::Image>() || g.get_component<engine::TouchControl>() ||
        g.get_component<engine::Text>() || (w->background.a > 0.f && !full))
      out.push_back(&g);
  }
  for (std::size_t i = 0; i < g.transform().child_count(); ++i)
    elements_under(g.transform().child(static_cast<std::ptrdiff_t>(i)).scene_object(), out);
}

bool overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

TEST(LevelLayout, EveryScreenFitsKeepsTheBannerBandFreeAndNothingOverlaps) {
  test::LevelWorld level;
  game::GameController& gc = level.gc();
  ASSERT_EQ(gc.Panels.size(), 8u);
  const engine::SceneObject& map = *gc.Map;
  const engine::SceneObject& ammo = *gc.Ammoobj;
  // The reward notice's line shows over every panel.
  const engine::SceneObject* notice = level.world.find_any("RewardNotice");
  ASSERT_NE(notice, nullptr);
  struct State {
    const char* name;
    std::vector<int> panels;
    bool map, ammo;
    bool paused = false;  // the map at its pause anchor
  };
  // Panels by the controller's numbering: 0 intro, 1 play HUD, 2 pause, 3 failed, 4 complete,
  // 5 save life, 6 loading, 7 the play overlay (kill counter and health).
  const State states[] = {
      {"intro", {0}, false, false},         {"play", {1, 7}, true, true},
      {"pause", {2, 7}, true, false, true}, {"failed", {3}, false, false},
      {"complete", {4}, false, false},      {"save life", {5}, false, false},
      {"loading", {6}, false, false},
  };
  // The map's widget follows its transform, which the controller moves between the anchors:
  // put it at each state's anchor and let a frame run so that it takes its place.
  gc.Map->set_active(true);
  const auto place_map = [&](bool paused) {
    const engine::Handle<engine::SceneObject>& anchor = paused ? gc.Mapmovepos1 : gc.Mapmovepos;
    gc.Map->transform().set_position(anchor->transform().position());
    level.frame();
  };
  for (const glm::vec2 screen :
       {glm::vec2{1920.f, 1080.f}, glm::vec2{2340.f, 1080.f}, glm::vec2{1440.f, 1080.f}}) {
    const glm::vec4 band = engine::kBannerBand.resolve(screen);
    for (const State& state : states) {
      SCOPED_TRACE(std::string(state.name) + " at " + std::to_string(int(screen.x)) + "x1080");
      if (state.map) place_map(state.paused);
      Elements items;
      for (int p : state.panels) elements_under(*gc.Panels.at(p), items);
      if (state.map) elements_under(map, items);
      if (state.ammo) elements_under(ammo, items);
      elements_under(*notice, items);
      ASSERT_FALSE(items.empty());
      for (std::size_t i = 0; i < items.size(); ++i) {
        const glm::vec4 a = rect_of(*items[i], screen);
        EXPECT_TRUE(a.x >= 0.f && a.y >= 0.f && a.z <= screen.x && a.w <= screen.y)
            << items[i]->name() << " leaves the screen";
        // The look area is the surface under the right-hand controls, not a control of its
        // own; what lies on it takes a touch first, and so does the banner.
        if (is_look_area(*items[i])) continue;
        EXPECT_FALSE(overlap(a, band)) << items[i]->name() << " lies under the banner";
        for (std::size_t j = i + 1; j < items.size(); ++j) {
          if (is_look_area(*items[j])) continue;
          EXPECT_FALSE(overlap(a, rect_of(*items[j], screen)))
              << items[i]->name() << " covers " << items[j]->name();
        }
      }
    }
  }
}

}  // namespace
