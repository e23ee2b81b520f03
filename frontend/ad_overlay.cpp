/*
 * Places the ad network's banner, full-screen ad and consent dialog in window pixels, then draws
 * them and tests points against the same boxes. layout() must run first each frame: it copies what
 * it needs from the network's screen state into flags and boxes, and at(), primary(), buttons()
 * and draw() read only those, so a press lands on what was drawn. All of them rank the consent
 * dialog over a full-screen ad and that over the banner; a change of order has to be made in each.
 * activate() alone changes the network, and the result shows at the next layout().
 */
#include "frontend/ad_overlay.hpp"

#include <cmath>
#include <string>

#include "platform/adsdk/ad_network.hpp"
#include "platform/engine/ui/banner_band.hpp"

namespace frontend {
namespace {

// Banner pixel sizes are at a phone's density: drawn at kBannerScale reference
// pixels each and scaled with the screen height, so a banner keeps its share
// of the screen. At the bottom centre a 320x50 banner fills the band the
// layouts keep free for it.
ImVec2 banner_origin(adsdk::BannerPosition p, ImVec2 size, ImVec2 screen) {
  using P = adsdk::BannerPosition;
  // Each corner is the top left of the box. A 640x100 box on a 1920x1080 screen gets centre x =
  // (1920 - 640) / 2 = 640 and bottom y = 1080 - 100 = 980.
  const float left = 0.f, centre = (screen.x - size.x) * 0.5f, right = screen.x - size.x;
  switch (p) {
    case P::TopLeft:
      return {left, 0.f};
    case P::TopCenter:
      return {centre, 0.f};
    case P::TopRight:
      return {right, 0.f};
    case P::Centered:
      return {centre, (screen.y - size.y) * 0.5f};
    case P::BottomLeft:
      return {left, screen.y - size.y};
    case P::BottomCenter:
      return {centre, screen.y - size.y};
    case P::BottomRight:
      return {right, screen.y - size.y};
  }
  // Reached only by a value outside the enumerators, which is then placed at the bottom centre.
  return {centre, screen.y - size.y};
}

}  // namespace

void AdOverlay::layout(const adsdk::AdNetwork* network, int width, int height) {
  screen_ = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // Sizes follow the height alone, so a wider window spreads the boxes apart without enlarging
  // them.
  k_ = screen_.y / engine::kReferenceResolution.y;
  // Cleared before the early return, so a lost network leaves nothing showing. The boxes keep
  // their old values and mean something only while their flag is set.
  banner_ = full_screen_ = consent_ = false;
  if (network == nullptr) return;
  const adsdk::Screen s = network->screen();
  banner_ = s.banner.showing && s.banner.pixels.width > 0;
  if (banner_) {
    const float scale = engine::kBannerScale * k_;
    const ImVec2 size(static_cast<float>(s.banner.pixels.width) * scale,
                      static_cast<float>(s.banner.pixels.height) * scale);
    const ImVec2 o = banner_origin(s.banner.position, size, screen_);
    banner_box_ = {o, ImVec2(o.x + size.x, o.y + size.y)};
  }
  // Points into the local copy s, so it must not outlive this call; the fields needed later are
  // copied out below. If both ads show, the interstitial wins.
  const adsdk::FullScreenView* full = s.interstitial.showing ? &s.interstitial
                                      : s.rewarded.showing   ? &s.rewarded
                                                             : nullptr;
  full_screen_ = full != nullptr;
  if (full_screen_) {
    rewarded_ = full == &s.rewarded;
    time_left_ = full->time_left;
    // At 1920x1080, where k_ is 1, the centre is (960, 756) and the button spans x 780 to 1140 and
    // y 706 to 806.
    const ImVec2 c(screen_.x * 0.5f, screen_.y * 0.7f), half(180.f * k_, 50.f * k_);
    close_box_ = {ImVec2(c.x - half.x, c.y - half.y), ImVec2(c.x + half.x, c.y + half.y)};
  }
  consent_ = s.consent.showing;
  if (consent_) {
    dialog_box_ = {ImVec2(screen_.x * 0.2f, screen_.y * 0.25f),
                   ImVec2(screen_.x * 0.8f, screen_.y * 0.75f)};
    const ImVec2 half(130.f * k_, 45.f * k_);
    // Centres follow the window's width, half sizes its height. At 1920x1080 Agree spans x 638 to
    // 898 and Decline x 1022 to 1282, both y 603 to 693.
    const auto at = [&](float fx) {
      const ImVec2 c(screen_.x * fx, screen_.y * 0.6f);
      return Box{ImVec2(c.x - half.x, c.y - half.y), ImVec2(c.x + half.x, c.y + half.y)};
    };
    agree_box_ = at(0.4f);
    decline_box_ = at(0.6f);
  }
}

AdOverlay::Target AdOverlay::at(ImVec2 p) const {
  // The consent dialog draws over a full-screen ad, which draws over the banner.
  if (consent_) {
    if (agree_box_.contains(p)) return Target::Agree;
    if (decline_box_.contains(p)) return Target::Decline;
    return Target::Absorb;
  }
  // A miss on the button is still absorbed, so no press reaches the game or the banner beneath.
  if (full_screen_) return close_box_.contains(p) ? Target::Close : Target::Absorb;
  if (banner_ && banner_box_.contains(p)) return Target::Absorb;
  return Target::None;
}

// A banner alone gives None, since it has no button and does not hold the input.
AdOverlay::Target AdOverlay::primary() const {
  if (consent_) return Target::Agree;
  if (full_screen_) return Target::Close;
  return Target::None;
}

// Lists the top layer only: with the consent dialog over an ad, the covered Close is left out,
// just as at() cannot return it.
std::vector<AdOverlay::ButtonBox> AdOverlay::buttons() const {
  const auto r = [](const Box& b) { return ImVec4(b.lo.x, b.lo.y, b.hi.x, b.hi.y); };
  if (consent_) return {{"Agree", r(agree_box_)}, {"Decline", r(decline_box_)}};
  if (full_screen_) return {{"Close", r(close_box_)}};
  return {};
}

void AdOverlay::activate(Target target, adsdk::AdNetwork& network) {
  switch (target) {
    case Target::Close:
      network.apply_words(std::string_view("close"));
      break;
    case Target::Agree:
      network.grant_consent();
      break;
    case Target::Decline:
      network.revoke_consent();
      break;
    // None and Absorb carry no action, so the result of at() can be passed in unfiltered.
    default:
      break;
  }
}

void AdOverlay::draw(const adsdk::AdNetwork&, Target hovered) const {
  // The foreground list is rendered after all ImGui windows, which puts the overlay above the
  // game's widgets.
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  auto label = [&](const std::string& text, ImVec2 centre, float size, ImU32 color) {
    // The huge width limit and the zero wrap width measure the text as one unbroken line, so
    // halving the extent centres it.
    const ImVec2 ext = font->CalcTextSizeA(size, 1e6f, 0.f, text.c_str());
    dl->AddText(font, size, ImVec2(centre.x - ext.x * 0.5f, centre.y - ext.y * 0.5f), color,
                text.c_str());
  };
  auto button = [&](const Box& b, const char* text, bool hot) {
    dl->AddRectFilled(b.lo, b.hi, hot ? IM_COL32(90, 130, 200, 255) : IM_COL32(60, 90, 150, 255),
                      8.f * k_);
    label(text, ImVec2((b.lo.x + b.hi.x) * 0.5f, (b.lo.y + b.hi.y) * 0.5f), 40.f * k_,
          IM_COL32(255, 255, 255, 255));
  };

  // Painted from the bottom layer up, the reverse of the order in which at() tests them.
  if (banner_) {
    dl->AddRectFilled(banner_box_.lo, banner_box_.hi, IM_COL32(250, 240, 200, 255));
    label("Ad: Hunting gear sale",
          ImVec2((banner_box_.lo.x + banner_box_.hi.x) * 0.5f,
                 (banner_box_.lo.y + banner_box_.hi.y) * 0.5f),
          28.f * k_, IM_COL32(60, 40, 20, 255));
  }
  if (full_screen_) {
    dl->AddRectFilled(ImVec2(0, 0), screen_, IM_COL32(15, 20, 30, 245));
    label(rewarded_ ? "Rewarded video" : "Advertisement",
          ImVec2(screen_.x * 0.5f, screen_.y * 0.4f), 72.f * k_, IM_COL32(255, 255, 255, 255));
    // Rounded up, so 4.2 seconds left reads "5 s" and the line disappears at zero instead of
    // showing "0 s".
    if (time_left_ > 0.0)
      label(std::to_string(static_cast<int>(std::ceil(time_left_))) + " s",
            ImVec2(screen_.x * 0.5f, screen_.y * 0.52f), 48.f * k_, IM_COL32(200, 200, 200, 255));
    button(close_box_, rewarded_ ? "Close video" : "Close", hovered == Target::Close);
  }
  if (consent_) {
    dl->AddRectFilled(ImVec2(0, 0), screen_, IM_COL32(0, 0, 0, 120));
    dl->AddRectFilled(dialog_box_.lo, dialog_box_.hi, IM_COL32(245, 245, 245, 255), 12.f * k_);
    label("May we show personalised ads?", ImVec2(screen_.x * 0.5f, screen_.y * 0.38f), 44.f * k_,
          IM_COL32(30, 30, 30, 255));
    button(agree_box_, "Agree", hovered == Target::Agree);
    button(decline_box_, "Decline", hovered == Target::Decline);
  }
}

}  // namespace frontend
