#pragma once
// The headless runner's hooks into the ad network: the --ads profile, the
// `ads WORDS` command, the `ad FORMAT showing|hidden` condition and the
// transcript's ad events. Plain functions, so that the runner wraps them in
// its own command tables; this layer never includes the runner.
//
//   game::register_ads_commands(
//       [&](std::string_view name, game::AdsCommandFn fn) { /* commands[name] = ... */ },
//       [&](std::string_view name, game::AdConditionFn fn) { /* conditions[name] = ... */ },
//       [&](game::AdsSetupFn fn) { /* setup.push_back(...) */ });
//
// The setup hook must run before the first scene loads: it creates the run's
// network with the run's seed and profile, kept across scene loads.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

// "" on success; else the message for an unknown profile (a usage error).
std::string install_ad_network(engine::World& world, std::string_view profile, std::uint64_t seed);

// The words after `ads`. "" on success; else the message (a script error).
// Bad words change nothing.
std::string run_ads_words(engine::World& world, std::span<const std::string> words);

struct AdConditionResult {
  bool held = false;
  std::string found;  // "showing" or "hidden": what was seen, when not held
  std::string error;  // an unknown format word (a script error)
};
// FORMAT: banner, interstitial, rewarded or consent.
AdConditionResult check_ad_condition(engine::World& world, std::string_view format, bool showing);

// Every request, show and event of the network as {what, unit}; targeting
// data never reaches it. An empty sink disconnects.
using AdEventSink = std::function<void(std::string_view what, std::string_view unit)>;
void connect_ad_transcript(engine::World& world, AdEventSink sink);

using AdsCommandFn = std::function<std::string(engine::World&, std::span<const std::string>)>;
using AdConditionFn =
    std::function<AdConditionResult(engine::World&, std::string_view format, bool showing)>;
using AdsSetupFn =
    std::function<std::string(engine::World&, std::string_view profile, std::uint64_t seed)>;

// Hands the command "ads", the condition "ad" and the setup step to the runner.
void register_ads_commands(
    const std::function<void(std::string_view, AdsCommandFn)>& add_command,
    const std::function<void(std::string_view, AdConditionFn)>& add_condition,
    const std::function<void(AdsSetupFn)>& add_setup);

}  // namespace game
