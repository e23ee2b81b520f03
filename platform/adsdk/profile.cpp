/*
 * Maps each profile to its settings and its name, and finds a profile from its name by exact
 * comparison with profile_name. A new profile also has to join the list in parse_profile, or its
 * name is rejected.
 */
#include "platform/adsdk/profile.hpp"

namespace adsdk {

ProfileSettings profile_settings(Profile profile) {
  switch (profile) {
    case Profile::Normal:
      return {};
    case Profile::Offline:
      return {.fill_chance = 0.0, .failure_error = "no network connection"};
    case Profile::Flaky:
      // Fields not named keep their defaults, so fills still take 0.5 s and failures 1 s.
      return {.fill_chance = 0.6, .play_failure_chance = 0.3};
  }
  return {};
}

std::string_view profile_name(Profile profile) {
  switch (profile) {
    case Profile::Normal:
      return "normal";
    case Profile::Offline:
      return "offline";
    case Profile::Flaky:
      return "flaky";
  }
  return "normal";
}

std::optional<Profile> parse_profile(std::string_view text) {
  for (Profile p : {Profile::Normal, Profile::Offline, Profile::Flaky}) {
    if (profile_name(p) == text) return p;
  }
  return std::nullopt;
}

std::string unknown_profile_message(std::string_view text) {
  return "unknown ads profile '" + std::string(text) + "': expected normal, offline or flaky";
}

}  // namespace adsdk
