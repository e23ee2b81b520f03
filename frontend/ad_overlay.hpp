#pragma once
// Draws what the ad network has on screen (banner, full-screen interstitial,
// rewarded video, consent dialog) over the game, with the buttons a player
// uses to close them.

namespace adsdk {
class AdNetwork;
}

namespace frontend {

class AdOverlay {
 public:
  // Call between ImGui::NewFrame and ImGui::Render, after the game's widgets.
  void draw(adsdk::AdNetwork& network, int width, int height);
};

}  // namespace frontend
