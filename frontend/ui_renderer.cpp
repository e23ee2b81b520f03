/*
 * Paints the world's active widgets onto ImGui's background draw list, straight from their
 * components and without ImGui controls. Later shapes cover earlier ones, so each widget goes
 * background, image, slider, outline, text, and widgets stack in the order of world.objects(). It
 * must run inside an ImGui frame.
 */
#include "frontend/ui_renderer.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace frontend {
namespace {

ImU32 rgba(glm::vec4 c) {
  // Clamped so that no channel spills into its neighbour in the packed colour; adding a half
  // rounds, so 0.5 becomes 128.
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Sprite ids the scenes use; anything else draws as a labelled box.
ImU32 sprite_color(const std::string& sprite) {
  if (sprite == "sound_on") return IM_COL32(80, 200, 120, 255);
  if (sprite == "sound_off") return IM_COL32(200, 80, 80, 255);
  return IM_COL32(180, 180, 190, 255);
}

}  // namespace

void UiRenderer::draw(engine::World& world, int width, int height,
                      const engine::Handle<engine::SceneObject>& hovered,
                      const engine::Handle<engine::SceneObject>& focused) {
  const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // Sizes follow the window's height alone, so a wider window does not enlarge text or corners.
  const float k = screen.y / engine::kReferenceResolution.y;
  ImFont* font = ImGui::GetFont();
  const engine::SceneObject* hot = hovered.get();
  const engine::SceneObject* chosen = focused.get();
  for (const auto& g : world.objects()) {
    if (!g->active_in_hierarchy()) continue;
    auto* w = g->get_component<engine::Widget>();
    if (w == nullptr) continue;
    // r holds left, bottom, right and top. On a 1080-high screen, a bottom of 100 and a top of 160
    // become y 980 and 920.
    const glm::vec4 r = w->rect.resolve(screen);
    // The layout's origin is the bottom left; the screen's is the top left.
    const ImVec2 lo(r.x, screen.y - r.w), hi(r.z, screen.y - r.y);
    if (w->background.a > 0.f) dl->AddRectFilled(lo, hi, rgba(w->background), 8.f * k);
    if (auto* img = g->get_component<engine::Image>()) {
      dl->AddRectFilled(lo, hi, sprite_color(img->sprite), 6.f * k);
    }
    if (auto* s = g->get_component<engine::Slider>()) {
      const float span = s->max_value - s->min_value;
      // The filled share: a value of 4 between 2 and 10 gives 0.25. An empty range shows an empty
      // bar rather than dividing by zero.
      const float f = span != 0.f ? (s->value() - s->min_value) / span : 0.f;
      dl->AddRectFilled(lo, hi, IM_COL32(30, 30, 30, 200), 4.f * k);
      dl->AddRectFilled(lo, ImVec2(lo.x + (hi.x - lo.x) * f, hi.y), rgba(s->fill_color), 4.f * k);
    }
    // Focus is tested first, so a widget both focused and hovered gets only the yellow outline.
    if (g.get() == chosen)
      dl->AddRect(lo, hi, IM_COL32(255, 220, 90, 255), 8.f * k, 0, 5.f * k + 1.f);
    else if (g.get() == hot)
      dl->AddRect(lo, hi, IM_COL32(255, 255, 255, 160), 8.f * k, 0, 2.f);
    if (auto* t = g->get_component<engine::Text>(); t != nullptr && !t->text.empty()) {
      const float size = t->size * k;
      const ImVec2 extent = font->CalcTextSizeA(size, hi.x - lo.x, 0.f, t->text.c_str());
      float x = lo.x;
      if (t->align == engine::Text::Align::Center) x = (lo.x + hi.x - extent.x) * 0.5f;
      if (t->align == engine::Text::Align::Right) x = hi.x - extent.x;
      const float y = (lo.y + hi.y - extent.y) * 0.5f;
      dl->AddText(font, size, ImVec2(x, y), rgba(t->color), t->text.c_str(), nullptr, hi.x - lo.x);
    }
  }
}

}  // namespace frontend
