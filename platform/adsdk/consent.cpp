/*
 * Translates between the words of the steering commands and the consent enums, matching exactly
 * and giving nothing for an unknown word.
 */
#include "platform/adsdk/consent.hpp"

#include <array>

namespace adsdk {
namespace {

// Indexed by the value of ConsentStatus in both directions, so the order must match the enum:
// "consented" is at 4, as is Consented.
constexpr std::array<std::string_view, 5> kStatusNames = {"unknown", "denied", "do-not-track",
                                                          "potential-whitelist", "consented"};

}  // namespace

std::optional<GdprApplies> parse_gdpr_applies(std::string_view word) {
  if (word == "yes") return GdprApplies::Yes;
  if (word == "no") return GdprApplies::No;
  if (word == "unknown") return GdprApplies::Unknown;
  return std::nullopt;
}

std::optional<ConsentStatus> parse_consent_status(std::string_view word) {
  for (std::size_t i = 0; i < kStatusNames.size(); ++i) {
    if (kStatusNames[i] == word) return static_cast<ConsentStatus>(i);
  }
  return std::nullopt;
}

std::string_view consent_status_name(ConsentStatus status) {
  return kStatusNames[static_cast<std::size_t>(status)];
}

}  // namespace adsdk
