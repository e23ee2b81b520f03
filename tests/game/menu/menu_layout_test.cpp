// The menu's screen layout: everything on screen, readable, and nothing that can be seen
// at the same time covering something else.

#include <glm/vec4.hpp>

#include "menu_fixture.hpp"
#include "platform/engine/ui/banner_band.hpp"

using menu_test::MenuRun;

namespace {

bool is_button_label(const engine::SceneObject& g) {
  const engine::Transform* parent = g.transform().parent();
  return parent != nullptr && parent->scene_object().get_component<engine::Button>() != nullptr;
}

// What the player reads or presses: buttons, bars and free-standing texts.
bool is_element(const engine::SceneObject& g) {
  if (g.get_component<engine::Widget>() == nullptr) return false;
  if (g.get_component<engine::Button>() || g.get_component<engine::Slider>()) return true;
  return g.get_component<engine::Text>() != nullptr && !is_button_label(g);
}

void elements_under(const engine::SceneObject& g, std::vector<const engine::SceneObject*>& out) {
  if (is_element(g)) out.push_back(&g);
  for (std::size_t i = 0; i < g.transform().child_count(); ++i)
    elements_under(g.transform().child(static_cast<std::ptrdiff_t>(i)).scene_object(), out);
}

glm::vec4 rect_of(const engine::SceneObject& g, glm::vec2 screen) {
  return g.get_component<engine::Widget>()->rect.resolve(screen);
}

bool overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// Buy and select share one place and are never shown together.
bool alternate(const engine::SceneObject& a, const engine::SceneObject& b) {
  return (a.name() == "Buybtn" && b.name() == "Selectbtn") ||
         (a.name() == "Selectbtn" && b.name() == "Buybtn");
}

TEST(MenuLayout, PanelsFitTheScreenAndNothingOverlaps) {
  engine::MemoryStore store;
  MenuRun run(store);
  const engine::SceneObject* wallet = run.world.find_any("Wallet");
  ASSERT_NE(wallet, nullptr);
  // The scene's reward notice shows over every panel.
  const engine::SceneObject* notice = run.world.find_any("RewardNotice");
  ASSERT_NE(notice, nullptr);
  // A 16:9 phone, a 19.5:9 and a 20:9 one, and a 4:3 tablet, all in landscape.
  for (const glm::vec2 screen : {glm::vec2{1920.f, 1080.f}, glm::vec2{2340.f, 1080.f},
                                 glm::vec2{2400.f, 1080.f}, glm::vec2{1440.f, 1080.f}}) {
    SCOPED_TRACE(screen.x);
    const glm::vec4 band = engine::kBannerBand.resolve(screen);
    for (int p = 0; p < game::kMenuPanelCount; ++p) {
      std::vector<const engine::SceneObject*> items;
      elements_under(*run.menu->Panels.at(p), items);
      // The wallet shows over the panels that leave the screen's corners free.
      if (p == game::kMainPanel || p == game::kWeaponPanel || p == game::kLevelPanel)
        elements_under(*wallet, items);
      elements_under(*notice, items);
      ASSERT_FALSE(items.empty());
      for (std::size_t i = 0; i < items.size(); ++i) {
        const glm::vec4 a = rect_of(*items[i], screen);
        EXPECT_TRUE(a.x >= 0.f && a.y >= 0.f && a.z <= screen.x && a.w <= screen.y)
            << items[i]->name() << " leaves the screen";
        EXPECT_FALSE(overlap(a, band)) << items[i]->name() << " lies under the banner";
        for (std::size_t j = i + 1; j < items.size(); ++j) {
          if (alternate(*items[i], *items[j])) continue;
          EXPECT_FALSE(overlap(a, rect_of(*items[j], screen)))
              << items[i]->name() << " covers " << items[j]->name();
        }
      }
    }
  }
}

TEST(MenuLayout, TextsAreReadableAndLabelsFillTheirButtons) {
  engine::MemoryStore store;
  MenuRun run(store);
  int texts = 0;
  for (const auto& g : run.world.objects()) {
    const auto* t = g->get_component<engine::Text>();
    if (t == nullptr || g->name() == "RewardNotice" || g->name() == "AdBreak") continue;
    ++texts;
    EXPECT_GE(t->size, 30.f) << g->name();
    if (is_button_label(*g)) {
      const glm::vec2 screen{1920.f, 1080.f};
      EXPECT_EQ(rect_of(*g, screen), rect_of(g->transform().parent()->scene_object(), screen))
          << g->name();
    }
  }
  EXPECT_GT(texts, 30);
}

}  // namespace
