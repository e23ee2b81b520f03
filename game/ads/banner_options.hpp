#pragma once
// The ad manager's banner enumerations: the ad network's own, numbers and
// all, since the manager passes them on as plain numbers.

#include <optional>
#include <string_view>

#include "platform/adsdk/banner.hpp"

namespace game {

using BannerPosition = adsdk::BannerPosition;
using BannerSize = adsdk::BannerSize;

// The enumerators' own names, as a settings file writes them.
std::string_view banner_position_name(BannerPosition position);
std::string_view banner_size_name(BannerSize size);
std::optional<BannerPosition> parse_banner_position(std::string_view name);
std::optional<BannerSize> parse_banner_size(std::string_view name);

}  // namespace game
