/*
 * Accepts an id only at exactly 32 characters, each 0-9 or a-f; uppercase letters are refused.
 */
#include "platform/adsdk/ad_unit.hpp"

namespace adsdk {

bool is_valid_ad_unit(std::string_view id) {
  if (id.size() != kAdUnitLength) return false;
  for (char c : id) {
    const bool digit = c >= '0' && c <= '9';
    const bool lower_hex = c >= 'a' && c <= 'f';
    if (!digit && !lower_hex) return false;
  }
  return true;
}

}  // namespace adsdk
