#include "frontend/ad_overlay.hpp"

#include <imgui.h>

#include <cmath>
#include <string>

#include "platform/adsdk/ad_network.hpp"

namespace frontend {
namespace {

// Banner pixel sizes are at a phone's density; scale with the screen height
// against the 1080-pixel reference so a banner keeps its share of the screen.
ImVec2 banner_origin(adsdk::BannerPosition p, ImVec2 size, ImVec2 screen) {
  const int col = static_cast<int>(p) % 3;
  float x = col == 0 ? 0.f : col == 1 ? (screen.x - size.x) * 0.5f : screen.x - size.x;
  float y = 0.f;
  switch (p) {
    case adsdk::BannerPosition::Centered:
      return {(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f};
    case adsdk::BannerPosition::BottomLeft:
    case adsdk::BannerPosition::BottomCenter:
    case adsdk::BannerPosition::BottomRight:
      x = p == adsdk::BannerPosition::BottomLeft     ? 0.f
          : p == adsdk::BannerPosition::BottomCenter ? (screen.x - size.x) * 0.5f
                                                     : screen.x - size.x;
      y = screen.y - size.y;
      break;
    default:
      break;
  }
  return {x, y};
}

bool centred_button(const char* label, ImVec2 centre, ImVec2 size) {
  ImGui::SetCursorScreenPos(ImVec2(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f));
  return ImGui::Button(label, size);
}

}  // namespace

void AdOverlay::draw(adsdk::AdNetwork& network, int width, int height) {
  const adsdk::Screen s = network.screen();
  const ImVec2 screen(static_cast<float>(width), static_cast<float>(height));
  const float k = screen.y / 1080.f;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(screen);
  ImGui::Begin("##ads", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImFont* font = ImGui::GetFont();
  auto label = [&](const std::string& text, ImVec2 centre, float size, ImU32 color) {
    const ImVec2 ext = font->CalcTextSizeA(size, 1e6f, 0.f, text.c_str());
    dl->AddText(font, size, ImVec2(centre.x - ext.x * 0.5f, centre.y - ext.y * 0.5f), color,
                text.c_str());
  };

  if (s.banner.showing && s.banner.pixels.width > 0) {
    const ImVec2 size(static_cast<float>(s.banner.pixels.width) * k * 2.f,
                      static_cast<float>(s.banner.pixels.height) * k * 2.f);
    const ImVec2 o = banner_origin(s.banner.position, size, screen);
    dl->AddRectFilled(o, ImVec2(o.x + size.x, o.y + size.y), IM_COL32(250, 240, 200, 255));
    label("Ad: Hunting gear sale", ImVec2(o.x + size.x * 0.5f, o.y + size.y * 0.5f), 28.f * k,
          IM_COL32(60, 40, 20, 255));
  }

  const adsdk::FullScreenView* full = s.interstitial.showing ? &s.interstitial
                                      : s.rewarded.showing   ? &s.rewarded
                                                             : nullptr;
  if (full != nullptr) {
    dl->AddRectFilled(ImVec2(0, 0), screen, IM_COL32(15, 20, 30, 245));
    const bool rewarded = full == &s.rewarded;
    label(rewarded ? "Rewarded video" : "Advertisement", ImVec2(screen.x * 0.5f, screen.y * 0.4f),
          72.f * k, IM_COL32(255, 255, 255, 255));
    if (full->time_left > 0.0)
      label(std::to_string(static_cast<int>(std::ceil(full->time_left))) + " s",
            ImVec2(screen.x * 0.5f, screen.y * 0.52f), 48.f * k, IM_COL32(200, 200, 200, 255));
    if (centred_button(rewarded ? "Close video" : "Close", ImVec2(screen.x * 0.5f, screen.y * 0.7f),
                       ImVec2(360.f * k, 100.f * k)))
      network.apply_words(std::string_view("close"));
  }

  if (s.consent.showing) {
    const ImVec2 lo(screen.x * 0.2f, screen.y * 0.25f), hi(screen.x * 0.8f, screen.y * 0.75f);
    dl->AddRectFilled(lo, hi, IM_COL32(245, 245, 245, 255), 12.f * k);
    label("May we show personalised ads?", ImVec2(screen.x * 0.5f, screen.y * 0.38f), 44.f * k,
          IM_COL32(30, 30, 30, 255));
    if (centred_button("Agree", ImVec2(screen.x * 0.4f, screen.y * 0.6f),
                       ImVec2(260.f * k, 90.f * k)))
      network.grant_consent();
    if (centred_button("Decline", ImVec2(screen.x * 0.6f, screen.y * 0.6f),
                       ImVec2(260.f * k, 90.f * k)))
      network.revoke_consent();
  }
  ImGui::End();
}

}  // namespace frontend
