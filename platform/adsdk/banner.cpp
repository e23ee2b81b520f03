/*
 * Turns callers' plain ints into checked enum values, and sizes into pixels through one table. The
 * enum number is the table index, so rows must keep the order of BannerSize.
 */
#include "platform/adsdk/banner.hpp"

#include <array>

namespace adsdk {
namespace {

// Width 0 stands for "the screen's width".
constexpr std::array<PixelSize, 12> kSizes = {{
    {300, 50},
    {300, 250},
    {320, 50},
    {336, 280},
    {468, 60},
    {728, 90},
    {970, 90},
    {970, 250},
    {0, 50},
    {0, 90},
    {0, 250},
    {0, 280},
}};

}  // namespace

std::optional<BannerPosition> banner_position_from_int(int value) {
  if (value < 0 || value > static_cast<int>(BannerPosition::BottomRight)) return std::nullopt;
  return static_cast<BannerPosition>(value);
}

std::optional<BannerSize> banner_size_from_int(int value) {
  // The limit is the table's length, so a number that passes can index it: 11 is accepted, 12 is
  // not.
  if (value < 0 || value >= static_cast<int>(kSizes.size())) return std::nullopt;
  return static_cast<BannerSize>(value);
}

PixelSize banner_pixel_size(BannerSize size, int screen_width_px) {
  PixelSize pixels = kSizes[static_cast<std::size_t>(size)];
  // Size 9 on a screen 1920 wide becomes 1920 by 90.
  if (pixels.width == 0) pixels.width = screen_width_px;
  return pixels;
}

}  // namespace adsdk
