/*
 * Converts banner positions and sizes to their names and back. Both directions use the same two
 * tables, where a name's index is the numeric value of its enumerator, so the order of the names
 * must follow the enums.
 */
#include "game/ads/banner_options.hpp"

#include <array>

namespace game {
namespace {

// The length is fixed at 7: a name left out would leave an empty entry at the end, which an empty
// input would then match.
constexpr std::array<std::string_view, 7> kPositionNames{
    "TopLeft", "TopCenter", "TopRight", "Centered", "BottomLeft", "BottomCenter", "BottomRight",
};

constexpr std::array<std::string_view, 12> kSizeNames{
    "Width300Height50",    "Width300Height250",   "Width320Height50",     "Width336Height280",
    "Width468Height60",    "Width728Height90",    "Width970Height90",     "Width970Height250",
    "ScreenWidthHeight50", "ScreenWidthHeight90", "ScreenWidthHeight250", "ScreenWidthHeight280",
};

template <std::size_t N>
std::string_view name_at(const std::array<std::string_view, N>& names, int value) {
  // The sign is tested before the cast, since a negative int would turn into a huge index. Values
  // outside the table give "?".
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                           : std::string_view("?");
}

template <std::size_t N>
std::optional<int> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace

std::string_view banner_position_name(BannerPosition position) {
  return name_at(kPositionNames, static_cast<int>(position));
}

std::string_view banner_size_name(BannerSize size) {
  return name_at(kSizeNames, static_cast<int>(size));
}

// Needs the exact spelling and case: "BottomCenter" is found at index 5 and becomes the enumerator
// with value 5, while "bottomcenter" gives nullopt.
std::optional<BannerPosition> parse_banner_position(std::string_view name) {
  const auto i = index_of(kPositionNames, name);
  return i ? std::optional(static_cast<BannerPosition>(*i)) : std::nullopt;
}

std::optional<BannerSize> parse_banner_size(std::string_view name) {
  const auto i = index_of(kSizeNames, name);
  return i ? std::optional(static_cast<BannerSize>(*i)) : std::nullopt;
}

}  // namespace game
