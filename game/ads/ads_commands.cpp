/*
 * Adapts the headless runner's text commands to the ad network host of a world. Words and names
 * come in as strings, are parsed or passed on, and problems go back as message strings instead of
 * exceptions, with an empty string for success. The functions keep no state of their own: what
 * they change or read belongs to the host found through the world.
 */
#include "game/ads/ads_commands.hpp"

#include <vector>

#include "platform/adsdk/ad_format.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

std::string install_ad_network(engine::World& world, std::string_view profile, std::uint64_t seed) {
  const auto parsed = adsdk::parse_profile(profile);
  // Returns before the install, so an unknown profile leaves the world as it was.
  if (!parsed) return adsdk::unknown_profile_message(profile);
  adsdk::AdNetworkHost::install(world, adsdk::Config{.profile = *parsed, .seed = seed});
  return {};
}

std::string run_ads_words(engine::World& world, std::span<const std::string> words) {
  // The views point into the caller's strings and copy no text, so they are good only while words
  // is alive.
  std::vector<std::string_view> views(words.begin(), words.end());
  const adsdk::Status status =
      adsdk::AdNetworkHost::ensure(world).get()->apply_words(std::span(views));
  return status.ok() ? std::string() : status.message();
}

AdConditionResult check_ad_condition(engine::World& world, std::string_view format, bool showing) {
  const auto parsed = adsdk::parse_ad_format(format);
  AdConditionResult result;
  if (!parsed) {
    result.error = "unknown ad format '" + std::string(format) +
                   "': expected banner, interstitial, rewarded or consent";
    return result;
  }
  const bool now = adsdk::AdNetworkHost::ensure(world).get()->showing(*parsed);
  // For example, asking for showing while the banner is hidden gives held false and found
  // "hidden". An unknown format also leaves held false, so error has to be checked to tell the two
  // apart.
  result.held = now == showing;
  if (!result.held) result.found = now ? "showing" : "hidden";
  return result;
}

void connect_ad_transcript(engine::World& world, AdEventSink sink) {
  adsdk::AdNetworkHost::ensure(world).get()->set_transcript_hook(std::move(sink));
}

void register_ads_commands(
    const std::function<void(std::string_view, AdsCommandFn)>& add_command,
    const std::function<void(std::string_view, AdConditionFn)>& add_condition,
    const std::function<void(AdsSetupFn)>& add_setup) {
  add_command("ads", run_ads_words);
  add_condition("ad", check_ad_condition);
  add_setup(install_ad_network);
}

}  // namespace game
