#pragma once
// Sends each press of the mouse or of a finger to the one thing on top under
// it: an ad overlay's button or area first, then the topmost widget that takes
// input. A button is pressed when the pointer is let go over it; a touch
// control's held button stays down while the pointer stays on it; the move pad
// gives the move axes from the pointer's offset from its centre; the look pad
// turns a drag into look motion. Every pointer (the mouse, each finger) is
// tracked on its own, so several fingers work at once.
// Coordinates are window pixels, origin at the top left.

#include <imgui.h>

#include <cstdint>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "frontend/ad_overlay.hpp"
#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace adsdk {
class AdNetwork;
}
namespace engine {
class World;
}

namespace frontend {

class PointerRouter {
 public:
  static constexpr std::int64_t kMouse = -1;  // the mouse's pointer id; fingers use theirs

  // What a press reached.
  enum class Reached { Nothing, Overlay, Widget, PlayView };

  // The screen this frame's pointers are on, and the overlay's layout for it.
  void set_screen(ImVec2 screen) { screen_ = screen; }

  Reached down(engine::World& world, const AdOverlay& overlay, std::int64_t id, ImVec2 p);
  void move(engine::World& world, std::int64_t id, ImVec2 p);
  void up(engine::World& world, const AdOverlay& overlay, adsdk::AdNetwork* network,
          std::int64_t id, ImVec2 p);
  // Lets go of everything held (focus lost, a scene load, an overlay coming up).
  void release_all(engine::World& world);

  // The topmost widget or overlay target under a point, for hover outlines.
  engine::Handle<engine::SceneObject> widget_at(engine::World& world, ImVec2 p) const;

  // Move axes from the move pad, each in [-1, 1]; zero while no pointer is on it.
  glm::vec2 pad_move() const;
  // Look motion dragged on the look pad since the last call, in look-axis units.
  glm::vec2 take_look();

 private:
  enum class Kind { None, Overlay, Button, HeldButton, MovePad, LookPad };
  struct Grab {
    Kind kind = Kind::None;
    engine::Handle<engine::SceneObject> widget;
    AdOverlay::Target target = AdOverlay::Target::None;
    std::string button;   // virtual button of a held button
    ImVec2 last{0, 0};    // last position, for look drags
    glm::vec2 move{0.f};  // move pad axes
  };
  glm::vec2 to_layout(ImVec2 p) const { return {p.x, screen_.y - p.y}; }
  void hold(engine::World& world, const std::string& button, int change);

  ImVec2 screen_{1, 1};
  std::map<std::int64_t, Grab> grabs_;
  std::map<std::string, int> holders_;  // pointers on each held virtual button
  glm::vec2 look_{0.f};
};

}  // namespace frontend
