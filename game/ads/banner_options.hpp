#pragma once
// The ad manager's own banner enumerations. Their numbers are the ad
// network's: the manager passes them on as plain numbers, so they never change.

#include <optional>
#include <string_view>

namespace game {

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

// The enumerators' own names, as a settings file writes them.
std::string_view banner_position_name(BannerPosition position);
std::string_view banner_size_name(BannerSize size);
std::optional<BannerPosition> parse_banner_position(std::string_view name);
std::optional<BannerSize> parse_banner_size(std::string_view name);

}  // namespace game
