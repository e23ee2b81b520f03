#pragma once
// Where a widget sits: anchors in fractions of the screen (0..1, origin at the
// bottom left) and pixel offsets at the 1920x1080 reference resolution.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

inline constexpr glm::vec2 kReferenceResolution{1920.f, 1080.f};

struct UiRect {
  glm::vec2 anchor_min{0.f, 0.f};
  glm::vec2 anchor_max{1.f, 1.f};
  glm::vec2 offset_min{0.f, 0.f};  // pixels at the reference resolution
  glm::vec2 offset_max{0.f, 0.f};

  // A rectangle of fixed pixel size centred on one anchor point.
  static UiRect centred(glm::vec2 anchor, glm::vec2 size_px, glm::vec2 shift_px = {0.f, 0.f}) {
    return UiRect{anchor, anchor, shift_px - size_px * 0.5f, shift_px + size_px * 0.5f};
  }
  static UiRect fill() { return UiRect{}; }

  // Pixel rectangle (x0, y0, x1, y1) on a screen of the given size; offsets
  // scale with the screen height so layouts keep their proportions.
  glm::vec4 resolve(glm::vec2 screen) const {
    const float k = screen.y / kReferenceResolution.y;
    const glm::vec2 lo = anchor_min * screen + offset_min * k;
    const glm::vec2 hi = anchor_max * screen + offset_max * k;
    return {lo.x, lo.y, hi.x, hi.y};
  }
};

}  // namespace engine
