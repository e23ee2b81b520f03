/*
 * Resolves widget rectangles against the screen size to decide which object a point hits and where
 * button focus goes. The hit test walks the world's objects in order, and the list of reachable
 * buttons comes from running that same test at each button's centre. The focus step scores such a
 * list by direction and keeps no state between calls.
 */
#include "platform/engine/ui/pointer_targets.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace engine {
namespace {

// Half-open, so of two rectangles sharing the edge x = 100, only the right one contains a point
// there.
bool contains(glm::vec4 r, glm::vec2 p) {
  return p.x >= r.x && p.x < r.z && p.y >= r.y && p.y < r.w;
}

// Needs an object that has a Widget.
glm::vec2 centre_of(const SceneObject& g, glm::vec2 screen) {
  const glm::vec4 r = g.get_component<Widget>()->rect.resolve(screen);
  return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
}

}  // namespace

bool takes_input(const SceneObject& g) {
  const Widget* w = g.get_component<Widget>();
  if (w == nullptr || !w->takes_input) return false;
  if (const Button* b = g.get_component<Button>(); b != nullptr && b->interactable) return true;
  // A button that is not interactable still stops input when its background is visible.
  return w->background.a > 0.f || g.get_component<Slider>() != nullptr ||
         g.get_component<Image>() != nullptr || g.get_component<TouchControl>() != nullptr;
}

SceneObject* topmost_at(const World& world, glm::vec2 screen, glm::vec2 point) {
  SceneObject* top = nullptr;
  for (const auto& g : world.objects()) {
    if (!g->active_in_hierarchy() || !takes_input(*g)) continue;
    // No early exit: a later match lies over an earlier one and must replace it.
    if (contains(g->get_component<Widget>()->rect.resolve(screen), point)) top = g.get();
  }
  return top;
}

std::vector<Handle<SceneObject>> reachable_buttons(const World& world, glm::vec2 screen) {
  std::vector<Handle<SceneObject>> out;
  for (const auto& g : world.objects()) {
    if (!g->active_in_hierarchy() || g->get_component<Widget>() == nullptr) continue;
    const Button* b = g->get_component<Button>();
    if (b == nullptr || !b->interactable) continue;
    if (topmost_at(world, screen, centre_of(*g, screen)) == g.get()) out.emplace_back(g.get());
  }
  return out;
}

Handle<SceneObject> next_focus(const std::vector<Handle<SceneObject>>& buttons,
                               const Handle<SceneObject>& from, glm::vec2 dir, glm::vec2 screen) {
  const SceneObject* start = from.get();
  if (start == nullptr || start->get_component<Widget>() == nullptr)
    return buttons.empty() ? Handle<SceneObject>() : buttons.front();
  const glm::vec2 origin = centre_of(*start, screen);
  Handle<SceneObject> best;
  float best_cost = std::numeric_limits<float>::max();
  for (const auto& h : buttons) {
    const SceneObject* g = h.get();
    if (g == nullptr || g == start) continue;
    const glm::vec2 d = centre_of(*g, screen) - origin;
    const float along = glm::dot(d, dir);
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    // Within 60 degrees of the direction: across <= tan(60) * along.
    if (along <= 0.f || across > 1.7320508f * along) continue;
    // With dir {1, 0}, an offset of {100, 100} costs 100 + 2 * 100 = 300, so a button straight
    // ahead at {250, 0} wins with 250.
    const float cost = along + 2.f * across;
    if (cost < best_cost) {
      best_cost = cost;
      best = h;
    }
  }
  return best;
}

}  // namespace engine
