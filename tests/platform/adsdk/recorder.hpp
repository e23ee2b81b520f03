/*
 * Records what an ad network delivers and offers short calls that drive it with fixed units. A
 * test sets up the units, builds a Recorder, makes requests and then advances the network, since
 * answers arrive only during an advance. The Recorder subscribes to each alternative of the Event
 * variant and appends one entry per event in delivery order. Build it before the advance whose
 * events matter, because earlier ones are not replayed.
 */
#pragma once
// Test helpers: a recorder that hears every event of a network, and a network
// set up the way the game sets it up (initialised, plug-ins loaded).

#include <string>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_network.hpp"

namespace adsdk::testing {

// The three units differ, so the unit in a recorded event tells which request it belongs to.
inline const std::string kBannerUnit = "0123456789abcdef0123456789abcdef";
inline const std::string kInterstitialUnit = "fedcba9876543210fedcba9876543210";
inline const std::string kRewardedUnit = "00112233445566778899aabbccddeeff";

inline constexpr double kFrame = 1.0 / 60.0;

struct Seen {
  double time = 0.0;
  std::string name;
  std::string unit;
  std::string error;  // for failure events
};

class Recorder {
 public:
  // The handlers capture this, so the recorder must stay at its address and be alive during each
  // advance that delivers events.
  explicit Recorder(AdNetwork& network) : network_(network) {
    // Expands to one subscription per index of the variant, so the count must not exceed its
    // number of alternatives or the code will not compile.
    subscribe_all(std::make_index_sequence<kEventKindCount>{});
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.name);
    return out;
  }

  int count(std::string_view name) const {
    int n = 0;
    for (const Seen& s : seen) n += s.name == name ? 1 : 0;
    return n;
  }

  // Time of the first event of that name; -1 when none came.
  double time_of(std::string_view name) const {
    for (const Seen& s : seen) {
      if (s.name == name) return s.time;
    }
    return -1.0;
  }

  std::vector<Seen> seen;
  // Whole copies of the events whose extra fields Seen does not hold; each of these events is also
  // in seen.
  std::vector<RewardReceived> rewards;
  std::vector<ConsentStatusChanged> status_changes;
  std::vector<BannerLoaded> banners;

 private:
  template <std::size_t... I>
  void subscribe_all(std::index_sequence<I...>) {
    (subscribe_one<std::variant_alternative_t<I, Event>>(), ...);
  }

  template <class E>
  void subscribe_one() {
    network_.subscribe<E>([this](const E& e) {
      Seen s{network_.now(), std::string(E::name), e.unit, {}};
      // Checked at compile time for each event type: one without an error member skips the
      // assignment and leaves the text empty.
      if constexpr (requires { e.error; }) s.error = e.error;
      if constexpr (std::is_same_v<E, RewardReceived>) rewards.push_back(e);
      if constexpr (std::is_same_v<E, ConsentStatusChanged>) status_changes.push_back(e);
      if constexpr (std::is_same_v<E, BannerLoaded>) banners.push_back(e);
      seen.push_back(std::move(s));
    });
  }

  AdNetwork& network_;
};

inline void set_up_units(AdNetwork& network) {
  // The unit given here becomes the app's unit, so consent events and transcript lines carry the
  // banner unit.
  network.initialise(kBannerUnit);
  const std::vector<std::string> banners{kBannerUnit};
  const std::vector<std::string> interstitials{kInterstitialUnit};
  const std::vector<std::string> rewarded{kRewardedUnit};
  network.load_banner_plugins(banners);
  network.load_interstitial_plugins(interstitials);
  network.load_rewarded_plugins(rewarded);
}

inline void request_banner(AdNetwork& network, int position = 1, int size = 3) {
  network.request_banner(kBannerUnit, position, size, "", "");
}

inline void request_interstitial(AdNetwork& network) {
  network.request_interstitial(kInterstitialUnit, "", "");
}

inline void request_rewarded(AdNetwork& network) {
  network.request_rewarded(kRewardedUnit, {}, "hunting,outdoor,rifle", "", 37.7833, 122.4167,
                           "customer101");
}

// A request of the format for its unit, as the game would make it.
inline void request(AdNetwork& network, AdFormat format) {
  // There is no default case, so compilers that check enum switches can point out a format added
  // later.
  switch (format) {
    case AdFormat::Banner:
      return request_banner(network);
    case AdFormat::Interstitial:
      return request_interstitial(network);
    case AdFormat::Rewarded:
      return request_rewarded(network);
    case AdFormat::ConsentDialog:
      return network.load_consent_dialog();
  }
}

// Many small advances are not the same as one long one: an event made by a handler waits for the
// next advance, so a chain of retries moves one step per frame.
inline void run_frames(AdNetwork& network, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) network.advance(dt);
}

inline Status words(AdNetwork& network, std::string_view line) {
  return network.apply_words(line);
}

}  // namespace adsdk::testing
