/*
 * Defines a closed set of plain structs, the variant that holds one of them, and a compile-time
 * number for each alternative. The number is the type's position in Event, so it equals index() on
 * a variant holding that type. Reordering the alternatives renumbers them, and kEventKindCount
 * follows the list by itself. A new type must have a static name and a string unit, because
 * event_name and event_unit visit whichever alternative is held.
 */
#pragma once
// The events the network delivers, each with the ad unit it concerns. Consent
// events carry the unit the network was initialised with. Each type's `name`
// is the text the transcript hook receives after "event ".

#include <string>
#include <string_view>
#include <variant>

#include "platform/adsdk/consent.hpp"

namespace adsdk {

struct BannerLoaded {
  static constexpr std::string_view name = "banner loaded";
  std::string unit;
  int height = 0;  // pixels
};

struct BannerFailed {
  static constexpr std::string_view name = "banner failed";
  std::string unit;
  std::string error;
};

struct InterstitialLoaded {
  static constexpr std::string_view name = "interstitial loaded";
  std::string unit;
};

struct InterstitialFailed {
  static constexpr std::string_view name = "interstitial failed";
  std::string unit;
  std::string error;
};

struct InterstitialShown {
  static constexpr std::string_view name = "interstitial shown";
  std::string unit;
};

struct InterstitialDismissed {
  static constexpr std::string_view name = "interstitial dismissed";
  std::string unit;
};

struct RewardedLoaded {
  static constexpr std::string_view name = "rewarded video loaded";
  std::string unit;
};

struct RewardedShown {
  static constexpr std::string_view name = "rewarded video shown";
  std::string unit;
};

struct RewardReceived {
  static constexpr std::string_view name = "reward received";
  std::string unit;
  std::string label;
  double amount = 0.0;
};

struct RewardedLoadFailed {
  static constexpr std::string_view name = "rewarded video failed to load";
  std::string unit;
  std::string error;
};

// Concerns a show, not a load; the screen counters keep the two sorts of failure apart.
struct RewardedPlayFailed {
  static constexpr std::string_view name = "rewarded video failed to play";
  std::string unit;
  std::string error;
};

struct RewardedClosed {
  static constexpr std::string_view name = "rewarded video closed";
  std::string unit;
};

struct ConsentDialogLoaded {
  static constexpr std::string_view name = "consent dialog loaded";
  std::string unit;
};

struct ConsentDialogFailed {
  static constexpr std::string_view name = "consent dialog failed";
  std::string unit;
  std::string error;
};

struct ConsentDialogShown {
  static constexpr std::string_view name = "consent dialog shown";
  std::string unit;
};

struct ConsentDialogDismissed {
  static constexpr std::string_view name = "consent dialog dismissed";
  std::string unit;
};

struct ConsentStatusChanged {
  static constexpr std::string_view name = "consent status changed";
  std::string unit;
  ConsentStatus old_status = ConsentStatus::Unknown;
  ConsentStatus new_status = ConsentStatus::Unknown;
  bool can_collect_personal_info = false;
};

using Event = std::variant<BannerLoaded, BannerFailed, InterstitialLoaded, InterstitialFailed,
                           InterstitialShown, InterstitialDismissed, RewardedLoaded, RewardedShown,
                           RewardReceived, RewardedLoadFailed, RewardedPlayFailed, RewardedClosed,
                           ConsentDialogLoaded, ConsentDialogFailed, ConsentDialogShown,
                           ConsentDialogDismissed, ConsentStatusChanged>;

// One past the last valid kind, so it can also mark a Subscription that was never made.
inline constexpr std::size_t kEventKindCount = std::variant_size_v<Event>;

// Position of E among the alternatives of Event, usable in constant expressions.
template <class E, class V = Event>
struct EventKind;

// Matching on the variant unpacks its alternatives into Ts, so that E can be compared with each in
// turn.
template <class E, class... Ts>
struct EventKind<E, std::variant<Ts...>> {
  static constexpr std::size_t value = [] {
    std::size_t i = 0;
    // The fold over || stops at the first match, and each miss before it adds one to i.
    // InterstitialLoaded misses twice and then matches, which gives 2.
    const bool found = ((std::is_same_v<E, Ts> ? true : (++i, false)) || ...);
    return found ? i : sizeof...(Ts);
  }();
  // Without a match the value is the number of alternatives, 17 here, so a type outside Event
  // stops the build instead of yielding an index past the end.
  static_assert(value < sizeof...(Ts), "not an event type");
};

template <class E>
inline constexpr std::size_t event_kind = EventKind<E>::value;

std::string_view event_name(const Event& event);
// The reference is good only as long as the event is; copy the string to keep it longer.
const std::string& event_unit(const Event& event);

}  // namespace adsdk
