#pragma once
// Ad-unit ids, as the network hands them out: 32 lowercase hexadecimal characters.

#include <cstddef>
#include <string_view>

namespace adsdk {

inline constexpr std::size_t kAdUnitLength = 32;

bool is_valid_ad_unit(std::string_view id);

}  // namespace adsdk
