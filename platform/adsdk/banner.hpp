#pragma once
// Banner placement and maximum sizes. The numbers are part of the interface:
// callers pass them as plain ints, so they never change.

#include <optional>

namespace adsdk {

enum class BannerPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  BottomLeft = 4,
  BottomCenter = 5,
  BottomRight = 6,
};

enum class BannerSize : int {
  Width300Height50 = 0,
  Width300Height250 = 1,
  Width320Height50 = 2,
  Width336Height280 = 3,
  Width468Height60 = 4,
  Width728Height90 = 5,
  Width970Height90 = 6,
  Width970Height250 = 7,
  ScreenWidthHeight50 = 8,
  ScreenWidthHeight90 = 9,
  ScreenWidthHeight250 = 10,
  ScreenWidthHeight280 = 11,
};

// Empty for a number outside the enumeration.
std::optional<BannerPosition> banner_position_from_int(int value);
std::optional<BannerSize> banner_size_from_int(int value);

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The network always fills a banner at its maximum size. The ScreenWidth sizes
// span the whole screen, so they need its width in pixels.
PixelSize banner_pixel_size(BannerSize size, int screen_width_px);

}  // namespace adsdk
