/*
 * Turns pointer presses, moves and releases into button presses, held virtual buttons and move and
 * look axes. A press decides once what the pointer has grabbed, and later moves and the release
 * act on that record, found by pointer id, rather than on whatever lies beneath. Hit tests use the
 * stored screen size, so it must be set before events are passed in. Points arrive with y down and
 * are flipped before they are compared with widget rectangles.
 */
#include "frontend/pointer_router.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/pointer_targets.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace frontend {
namespace {

// Look-axis units per pixel of drag on a 1080-pixel-high screen: the same turn
// per pixel as the mouse, so a drag across the screen is about a half turn.
constexpr float kDragLookScale = 0.1f;

// The point is in layout coordinates, y up. Right and top edges are excluded, so widgets that
// touch don't both claim a point. The object must carry a Widget.
bool over(const engine::SceneObject* g, glm::vec2 screen, glm::vec2 point) {
  if (g == nullptr) return false;
  const glm::vec4 r = g->get_component<engine::Widget>()->rect.resolve(screen);
  return point.x >= r.x && point.x < r.z && point.y >= r.y && point.y < r.w;
}

}  // namespace

PointerRouter::Reached PointerRouter::down(engine::World& world, const AdOverlay& overlay,
                                           std::int64_t id, ImVec2 p) {
  // A second press without a release ends the first grab, so a held button's count isn't left
  // raised. With no network passed, an old overlay grab is dropped without activating anything.
  if (grabs_.count(id) != 0) up(world, overlay, nullptr, id, p);
  Grab g;
  g.last = p;
  if (const AdOverlay::Target t = overlay.at(p); t != AdOverlay::Target::None) {
    g.kind = Kind::Overlay;
    g.target = t;
    grabs_[id] = g;
    return Reached::Overlay;
  }
  const glm::vec2 screen{screen_.x, screen_.y};
  engine::SceneObject* top = engine::topmost_at(world, screen, to_layout(p));
  // No grab is stored, so this pointer's later moves and release do nothing.
  if (top == nullptr) return Reached::Nothing;
  g.widget = top;
  Reached reached = Reached::Widget;
  if (const auto* c = top->get_component<engine::TouchControl>()) {
    switch (c->kind) {
      case engine::TouchControl::Kind::HeldButton:
        g.kind = Kind::HeldButton;
        g.button = c->button;
        hold(world, g.button, +1);
        break;
      case engine::TouchControl::Kind::MovePad:
        g.kind = Kind::MovePad;
        // Stored before the call because move looks the grab up by id. Returning straight after
        // keeps the store at the end from overwriting the fresh axes with this older copy.
        grabs_[id] = g;
        move(world, id, p);
        return reached;
      case engine::TouchControl::Kind::LookPad:
        g.kind = Kind::LookPad;
        reached = Reached::PlayView;
        break;
    }
  } else if (const auto* b = top->get_component<engine::Button>();
             b != nullptr && b->interactable) {
    g.kind = Kind::Button;
  }
  grabs_[id] = g;
  return reached;
}

void PointerRouter::move(engine::World& world, std::int64_t id, ImVec2 p) {
  auto it = grabs_.find(id);
  if (it == grabs_.end()) return;
  Grab& g = it->second;
  const glm::vec2 screen{screen_.x, screen_.y};
  switch (g.kind) {
    case Kind::MovePad: {
      const engine::SceneObject* pad = g.widget.get();
      // The pad may have gone or been hidden since the press; the axes fall to zero instead of
      // keeping their last value.
      if (pad == nullptr || !pad->active_in_hierarchy()) {
        g.move = glm::vec2(0.f);
        break;
      }
      const glm::vec4 r = pad->get_component<engine::Widget>()->rect.resolve(screen);
      const glm::vec2 centre{(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
      // At least 1, so a pad with no size doesn't divide by zero.
      const glm::vec2 half{std::max(1.f, (r.z - r.x) * 0.5f), std::max(1.f, (r.w - r.y) * 0.5f)};
      glm::vec2 v = (to_layout(p) - centre) / half;
      // Limits the offset to the unit circle: (1, 1) becomes about (0.71, 0.71), so diagonals
      // aren't faster.
      if (const float len = glm::length(v); len > 1.f) v /= len;
      g.move = v;
      break;
    }
    case Kind::LookPad: {
      // Scaled by height, so a drag over the same share of the screen turns equally: 0.1 per pixel
      // at 1080 high, 0.05 at 2160.
      const float k = kDragLookScale * 1080.f / std::max(1.f, screen_.y);
      look_.x += (p.x - g.last.x) * k;
      // Window y grows downwards, so dragging up adds to the look axis.
      look_.y -= (p.y - g.last.y) * k;
      break;
    }
    case Kind::HeldButton:
      // Sliding off a held button lets it go, as on a device's touch controls.
      if (!over(g.widget.get(), screen, to_layout(p))) {
        hold(world, g.button, -1);
        // Clearing the kind keeps the release from lowering the count again, and sliding back on
        // doesn't press the button anew.
        g.kind = Kind::None;
      }
      break;
    default:
      break;
  }
  g.last = p;
}

void PointerRouter::up(engine::World& world, const AdOverlay& overlay, adsdk::AdNetwork* network,
                       std::int64_t id, ImVec2 p) {
  auto it = grabs_.find(id);
  if (it == grabs_.end()) return;
  // Copied, because erasing the entry destroys the original.
  const Grab g = it->second;
  grabs_.erase(it);
  const glm::vec2 screen{screen_.x, screen_.y};
  switch (g.kind) {
    case Kind::Overlay:
      // Activates only if the pointer is let go over the same target it went down on.
      if (network != nullptr && overlay.at(p) == g.target) AdOverlay::activate(g.target, *network);
      break;
    case Kind::Button: {
      // Pressed only when let go over the same widget, and only if nothing has
      // come up over it since.
      engine::SceneObject* w = g.widget.get();
      if (w != nullptr && w->active_in_hierarchy() && overlay.at(p) == AdOverlay::Target::None &&
          engine::topmost_at(world, screen, to_layout(p)) == w)
        if (auto* b = w->get_component<engine::Button>()) b->press();
      break;
    }
    case Kind::HeldButton:
      hold(world, g.button, -1);
      break;
    default:
      break;
  }
}

// Unlike a normal release, this presses no button and activates no overlay target; it only lowers
// the held ones.
void PointerRouter::release_all(engine::World& world) {
  for (auto& [id, g] : grabs_)
    if (g.kind == Kind::HeldButton) hold(world, g.button, -1);
  grabs_.clear();
}

engine::Handle<engine::SceneObject> PointerRouter::widget_at(engine::World& world, ImVec2 p) const {
  return engine::topmost_at(world, {screen_.x, screen_.y}, to_layout(p));
}

glm::vec2 PointerRouter::pad_move() const {
  glm::vec2 v{0.f};
  // With several pointers on move pads the highest id wins, as the map is walked in id order.
  for (const auto& [id, g] : grabs_)
    if (g.kind == Kind::MovePad) v = g.move;
  return v;
}

glm::vec2 PointerRouter::take_look() {
  // Reading clears the total, so each drag is counted once.
  const glm::vec2 v = look_;
  look_ = glm::vec2(0.f);
  return v;
}

// Counts the pointers on a virtual button and reports only changes between none and some. Two
// fingers down and up count 1, 2, 1, 0: it is set on the first and cleared on the last.
void PointerRouter::hold(engine::World& world, const std::string& button, int change) {
  int& n = holders_[button];
  const bool was = n > 0;
  n = std::max(0, n + change);
  if ((n > 0) != was) world.input().touch().set_button(button, n > 0);
}

}  // namespace frontend
