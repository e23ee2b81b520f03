#pragma once
// The kinds of thing the network serves. The consent dialog counts as one so
// that its loads share the counters and the on-screen queries of the ads.

#include <cstddef>
#include <optional>
#include <string_view>

namespace adsdk {

enum class AdFormat { Banner, Interstitial, Rewarded, ConsentDialog };

inline constexpr std::size_t kAdFormatCount = 4;

constexpr std::size_t format_index(AdFormat format) {
  return static_cast<std::size_t>(format);
}

// "banner", "interstitial", "rewarded", "consent": the words scripts use.
std::string_view ad_format_name(AdFormat format);
std::optional<AdFormat> parse_ad_format(std::string_view word);

}  // namespace adsdk
