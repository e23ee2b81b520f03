#pragma once
// Privacy consent: whether the consent rules apply to this user, and what the
// user has answered so far.

#include <optional>
#include <string_view>

namespace adsdk {

enum class GdprApplies { Unknown, Yes, No };

enum class ConsentStatus { Unknown, Denied, DoNotTrack, PotentialWhitelist, Consented };

// The words of the steering commands: "yes", "no", "unknown"; "unknown",
// "denied", "do-not-track", "potential-whitelist", "consented".
std::optional<GdprApplies> parse_gdpr_applies(std::string_view word);
std::optional<ConsentStatus> parse_consent_status(std::string_view word);
std::string_view consent_status_name(ConsentStatus status);

}  // namespace adsdk
