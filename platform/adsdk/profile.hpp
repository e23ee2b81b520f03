#pragma once
// Profiles: how the simulated network answers, chosen once per run.
//   normal   every load fills 0.5 s after it is asked for; videos pay out
//   offline  every load fails 1 s after it is asked for
//   flaky    a seeded mix: loads fill or fail, videos pay out or fail to play

#include <optional>
#include <string>
#include <string_view>

namespace adsdk {

enum class Profile { Normal, Offline, Flaky };

struct ProfileSettings {
  double fill_latency_s = 0.5;
  double failure_latency_s = 1.0;
  double fill_chance = 1.0;          // per load, [0, 1]
  double play_failure_chance = 0.0;  // per rewarded show, [0, 1]
  std::string_view failure_error = "no fill";
};

ProfileSettings profile_settings(Profile profile);

std::string_view profile_name(Profile profile);
std::optional<Profile> parse_profile(std::string_view text);

// The message for a text that parse_profile rejects.
std::string unknown_profile_message(std::string_view text);

}  // namespace adsdk
