/*
 * Turns ad formats into words and back through one table indexed by the enum's value, so the words
 * must stand in the order of AdFormat. Parsing needs an exact match.
 */
#include "platform/adsdk/ad_format.hpp"

#include <array>

namespace adsdk {
namespace {

constexpr std::array<std::string_view, kAdFormatCount> kNames = {"banner", "interstitial",
                                                                 "rewarded", "consent"};

}  // namespace

std::string_view ad_format_name(AdFormat format) {
  return kNames[format_index(format)];
}

std::optional<AdFormat> parse_ad_format(std::string_view word) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == word) return static_cast<AdFormat>(i);
  }
  return std::nullopt;
}

}  // namespace adsdk
