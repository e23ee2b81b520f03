#pragma once
// The steering words of the script command `ads WORDS`:
//   fill banner|interstitial|rewarded yes|no     force loads of that format to fill or fail
//   latency S                                    loads answer after S seconds (0 to 3600)
//   rewarded-outcome granted|closed-early|fails-to-play
//   consent-applies yes|no|unknown
//   consent-status unknown|denied|do-not-track|potential-whitelist|consented
//   close                                        close what shows full screen now

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/adsdk/ad_format.hpp"
#include "platform/adsdk/consent.hpp"

namespace adsdk {

enum class RewardedOutcome { Granted, ClosedEarly, FailsToPlay };

struct FillOverride {
  AdFormat format = AdFormat::Banner;
  bool fill = true;
};
struct LatencyOverride {
  double seconds = 0.0;
};
struct RewardedOutcomeOverride {
  RewardedOutcome outcome = RewardedOutcome::Granted;
};
struct ConsentAppliesOverride {
  GdprApplies applies = GdprApplies::Unknown;
};
struct ConsentStatusOverride {
  ConsentStatus status = ConsentStatus::Unknown;
};
struct CloseOverride {};

using Override = std::variant<FillOverride, LatencyOverride, RewardedOutcomeOverride,
                              ConsentAppliesOverride, ConsentStatusOverride, CloseOverride>;

// Exactly one of the two is set.
struct ParsedOverride {
  std::optional<Override> value;
  std::string error;
};

inline constexpr double kMaxLatency = 3600.0;  // seconds

ParsedOverride parse_override(std::span<const std::string_view> words);

}  // namespace adsdk
