#pragma once
// Draws what the ad network has on screen (banner, full-screen interstitial,
// rewarded video, consent dialog) over the game, with the buttons a player
// uses to close them, and says what a point of the screen reaches. An overlay
// takes input only where it draws and only while it shows: the banner inside
// its rectangle, a full-screen ad or the consent dialog over the whole screen.
// Coordinates are window pixels, origin at the top left.

#include <imgui.h>

#include <vector>

namespace adsdk {
class AdNetwork;
}

namespace frontend {

class AdOverlay {
 public:
  enum class Target { None, Absorb, Close, Agree, Decline };

  // Once a frame before input and drawing: where everything lies now. With no
  // network, nothing shows.
  void layout(const adsdk::AdNetwork* network, int width, int height);
  // Call between ImGui::NewFrame and ImGui::Render, after the game's widgets.
  void draw(const adsdk::AdNetwork& network, Target hovered) const;

  // What a pointer at the point reaches: None lets it through to the game.
  Target at(ImVec2 point) const;
  // True while a full-screen ad or the consent dialog holds all input.
  bool modal() const { return full_screen_ || consent_; }
  // The button a pad's accept presses while the overlay is modal.
  Target primary() const;
  // The banner's rectangle (x0, y0, x1, y1) while one shows.
  bool banner_showing() const { return banner_; }
  ImVec4 banner_rect() const {
    return {banner_box_.lo.x, banner_box_.lo.y, banner_box_.hi.x, banner_box_.hi.y};
  }
  // The overlay's buttons now, by their captions' first word (Close, Agree,
  // Decline), as rectangles (x0, y0, x1, y1).
  struct ButtonBox {
    const char* name;
    ImVec4 rect;
  };
  std::vector<ButtonBox> buttons() const;
  // Carries out a button of the overlay.
  static void activate(Target target, adsdk::AdNetwork& network);

 private:
  struct Box {
    ImVec2 lo{0, 0}, hi{0, 0};
    bool contains(ImVec2 p) const { return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y; }
  };
  ImVec2 screen_{0, 0};
  float k_ = 1.f;  // screen height over the 1080-pixel reference
  bool banner_ = false, full_screen_ = false, rewarded_ = false, consent_ = false;
  double time_left_ = 0.0;
  Box banner_box_, close_box_, dialog_box_, agree_box_, decline_box_;
};

}  // namespace frontend
