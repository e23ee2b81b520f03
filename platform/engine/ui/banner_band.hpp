#pragma once
// The strip at the bottom centre of the screen kept free for the ad banner: a
// 320x50 banner drawn at twice its size on the 1920x1080 reference screen, so
// 640x100 reference pixels, scaled with the screen height like every layout.
// Layouts keep buttons, texts and the HUD out of it; the window draws a banner
// there and lets the banner take input only inside it.

#include "platform/engine/ui/rect.hpp"

namespace engine {

inline constexpr glm::vec2 kBannerSizePx{320.f, 50.f};  // the banner's own size
inline constexpr float kBannerScale = 2.f;              // reference pixels per banner pixel

inline constexpr UiRect kBannerBand{
    {0.5f, 0.f},
    {0.5f, 0.f},
    {-kBannerSizePx.x * kBannerScale * 0.5f, 0.f},
    {kBannerSizePx.x * kBannerScale * 0.5f, kBannerSizePx.y* kBannerScale}};

}  // namespace engine
