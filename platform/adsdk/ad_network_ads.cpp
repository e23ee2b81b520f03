// Banner, interstitial and rewarded-video operations of AdNetwork and the
// timed steps that answer them.

#include <utility>

#include "platform/adsdk/ad_network.hpp"

namespace adsdk {
namespace {

constexpr AdFormat kBanner = AdFormat::Banner;
constexpr AdFormat kInterstitial = AdFormat::Interstitial;
constexpr AdFormat kRewarded = AdFormat::Rewarded;
constexpr std::string_view kBusy = "a full-screen ad is already showing";

}  // namespace

// The request is counted and its load begun before any check, so a refused request counts too. The
// first error found wins: a bad unit hides a bad position, and position 7 with size 12 reports
// only "invalid banner position".
void AdNetwork::request_banner(std::string_view ad_unit, int position, int max_size,
                               std::string_view keywords, std::string_view user_data_keywords) {
  note("request banner", ad_unit);
  ++counters_[format_index(kBanner)].requests;
  begin_load(kBanner, ad_unit);
  std::string error = unit_error(kBanner, ad_unit);
  const auto place = banner_position_from_int(position);
  const auto size = banner_size_from_int(max_size);
  if (error.empty() && !place) error = "invalid banner position";
  if (error.empty() && !size) error = "invalid banner size";
  if (!error.empty()) return fail_next(kBanner, ad_unit, std::move(error), false);

  std::string unit(ad_unit);
  // Reached only after the checks pass, so a refused request leaves the unit's earlier targeting
  // in place. The whole record is replaced, and nothing from the previous request lingers.
  units_[unit].targeting[format_index(kBanner)] = Targeting{
      .keywords = std::string(keywords), .user_data_keywords = std::string(user_data_keywords)};
  const LoadDecision decision = decide_load(kBanner);
  if (decision.fill) {
    // The step owns copies of the unit, place and size, because the caller's string view need not
    // outlive this call.
    later(time() + decision.latency, [this, unit, place = *place, size = *size](double) {
      // Must come before fill_banner, which delivers the event: handlers that ask for loads in
      // flight should no longer find this one.
      end_load(kBanner, unit);
      fill_banner(unit, place, size);
    });
  } else {
    // The error text is captured here, so it is settled when the request is made and not when the
    // step runs.
    later(time() + decision.latency, [this, unit, error = failure_error()](double) {
      end_load(kBanner, unit);
      load_failed(kBanner, unit, error);
    });
  }
}

// Reuses the unit's entry if there is one, so a refill changes place and size but keeps `visible`;
// a new entry starts visible. All state is written before the event goes out, so handlers see the
// banner as loaded.
void AdNetwork::fill_banner(const std::string& unit, BannerPosition position, BannerSize size) {
  BannerState& banner = banners_[unit];
  banner.position = position;
  banner.size = size;
  banner.loaded = true;
  screen_banner_ = unit;
  ++counters_[format_index(kBanner)].fills;
  // Only the height is reported. Size 8 gives 50 whatever the screen width is.
  deliver(BannerLoaded{unit, banner_pixel_size(size, config_.screen_width_px).height});
}

void AdNetwork::show_banner(std::string_view ad_unit, bool show) {
  note(show ? "show banner" : "hide banner", ad_unit);
  // Hiding counts as a show here too, since both go through this call.
  ++counters_[format_index(kBanner)].shows;
  if (std::string error = unit_error(kBanner, ad_unit); !error.empty()) {
    return fail_next(kBanner, ad_unit, std::move(error), true);
  }
  // A banner hidden before it fills stays hidden when it does.
  later(time(),
        [this, unit = std::string(ad_unit), show](double) { banners_[unit].visible = show; });
}

void AdNetwork::destroy_banner(std::string_view ad_unit) {
  note("destroy banner", ad_unit);
  if (std::string error = unit_error(kBanner, ad_unit); !error.empty()) {
    return fail_next(kBanner, ad_unit, std::move(error), true);
  }
  later(time(), [this, unit = std::string(ad_unit)](double) {
    // The hidden flag goes with the entry, so a banner that fills for this unit afterwards starts
    // visible again.
    banners_.erase(unit);
    // Cleared only when this unit filled last. If A fills and then B, destroying A leaves B named,
    // while destroying B leaves no name and does not go back to A.
    if (screen_banner_ == unit) screen_banner_.clear();
  });
}

void AdNetwork::request_interstitial(std::string_view ad_unit, std::string_view keywords,
                                     std::string_view user_data_keywords) {
  note("request interstitial", ad_unit);
  ++counters_[format_index(kInterstitial)].requests;
  begin_load(kInterstitial, ad_unit);
  if (std::string error = unit_error(kInterstitial, ad_unit); !error.empty()) {
    return fail_next(kInterstitial, ad_unit, std::move(error), false);
  }
  std::string unit(ad_unit);
  // Kept per format, so this does not disturb banner or rewarded targeting of the same unit.
  units_[unit].targeting[format_index(kInterstitial)] = Targeting{
      .keywords = std::string(keywords), .user_data_keywords = std::string(user_data_keywords)};
  const LoadDecision decision = decide_load(kInterstitial);
  if (decision.fill) {
    later(time() + decision.latency, [this, unit](double) {
      end_load(kInterstitial, unit);
      // A second fill while one is ready leaves one ad ready.
      units_[unit].interstitial_ready = true;
      ++counters_[format_index(kInterstitial)].fills;
      deliver(InterstitialLoaded{unit});
    });
  } else {
    later(time() + decision.latency, [this, unit, error = failure_error()](double) {
      end_load(kInterstitial, unit);
      load_failed(kInterstitial, unit, error);
    });
  }
}

// Whether an ad is ready is not checked here but in start_interstitial, when the step runs. A load
// that fills between this call and that step can therefore still serve the show.
void AdNetwork::show_interstitial(std::string_view ad_unit) {
  note("show interstitial", ad_unit);
  ++counters_[format_index(kInterstitial)].shows;
  if (std::string error = unit_error(kInterstitial, ad_unit); !error.empty()) {
    return fail_next(kInterstitial, ad_unit, std::move(error), true);
  }
  later(time(), [this, unit = std::string(ad_unit)](double due) { start_interstitial(due, unit); });
}

void AdNetwork::start_interstitial(double due, const std::string& unit) {
  // Checked before readiness, so a show refused because the screen is busy does not use up the
  // loaded ad.
  if (full_screen_) return show_failed(kInterstitial, unit, std::string(kBusy));
  UnitState& state = units_[unit];
  if (!state.interstitial_ready) return show_failed(kInterstitial, unit, "no interstitial loaded");
  // One fill pays for one show; the next show needs another request to fill.
  state.interstitial_ready = false;
  const std::uint64_t show_id = next_show_id_++;
  // Set before the event, so handlers already find the screen taken. The end is reckoned from the
  // step's due time and not from the clock: due at 10.0 with the default 2.0 seconds, it closes at
  // 12.0 even if the step ran late.
  full_screen_ = FullScreen{.format = kInterstitial,
                            .unit = unit,
                            .show_id = show_id,
                            .closes_at = due + config_.interstitial_seconds};
  deliver(InterstitialShown{unit});
  // Carries the show id and not the unit, because the same unit may be showing again by the time
  // this step runs.
  later(due + config_.interstitial_seconds, [this, show_id](double) { end_full_screen(show_id); });
}

void AdNetwork::request_rewarded(std::string_view ad_unit,
                                 std::span<const MediationSetting> mediation_settings,
                                 std::string_view keywords, std::string_view user_data_keywords,
                                 double latitude, double longitude, std::string_view customer_id) {
  note("request rewarded", ad_unit);
  ++counters_[format_index(kRewarded)].requests;
  begin_load(kRewarded, ad_unit);
  if (std::string error = unit_error(kRewarded, ad_unit); !error.empty()) {
    return fail_next(kRewarded, ad_unit, std::move(error), false);
  }
  std::string unit(ad_unit);
  // The settings span and the string views are copied into owned storage, so the caller may
  // release its own once this returns.
  units_[unit].targeting[format_index(kRewarded)] = Targeting{
      .mediation_settings = {mediation_settings.begin(), mediation_settings.end()},
      .keywords = std::string(keywords),
      .user_data_keywords = std::string(user_data_keywords),
      .latitude = latitude,
      .longitude = longitude,
      .customer_id = std::string(customer_id),
  };
  const LoadDecision decision = decide_load(kRewarded);
  if (decision.fill) {
    later(time() + decision.latency, [this, unit](double) {
      end_load(kRewarded, unit);
      units_[unit].rewarded_ready = true;
      ++counters_[format_index(kRewarded)].fills;
      deliver(RewardedLoaded{unit});
    });
  } else {
    later(time() + decision.latency, [this, unit, error = failure_error()](double) {
      end_load(kRewarded, unit);
      load_failed(kRewarded, unit, error);
    });
  }
}

void AdNetwork::show_rewarded(std::string_view ad_unit, std::string_view custom_data) {
  note("show rewarded", ad_unit);
  ++counters_[format_index(kRewarded)].shows;
  if (std::string error = unit_error(kRewarded, ad_unit); !error.empty()) {
    return fail_next(kRewarded, ad_unit, std::move(error), true);
  }
  // Both strings are copied into the step, which outlives the views passed in.
  later(time(), [this, unit = std::string(ad_unit), data = std::string(custom_data)](double due) {
    start_rewarded(due, unit, data);
  });
}

void AdNetwork::start_rewarded(double due, const std::string& unit,
                               const std::string& custom_data) {
  if (full_screen_) return show_failed(kRewarded, unit, std::string(kBusy));
  UnitState& state = units_[unit];
  if (!state.rewarded_ready) return show_failed(kRewarded, unit, "no rewarded video loaded");
  // Spent before the outcome is known, so a video that fails to play uses up its fill as well.
  state.rewarded_ready = false;
  // Decided only after the busy and readiness checks, so a refused show takes no outcome.
  const RewardedOutcome outcome = decide_outcome();
  // Returns before full_screen_ is set: no shown or closed event follows, and the screen stays
  // free for the next show.
  if (outcome == RewardedOutcome::FailsToPlay) {
    note("outcome failed to play", unit);
    return show_failed(kRewarded, unit, "video failed to play");
  }
  const bool granted = outcome == RewardedOutcome::Granted;
  const std::uint64_t show_id = next_show_id_++;
  // With the default times and a show due at 10.0, a granted video ends at 13.0 and one closed
  // early at 11.5.
  const double ends = due + (granted ? config_.video_seconds : config_.early_close_seconds);
  full_screen_ = FullScreen{.format = kRewarded,
                            .unit = unit,
                            .show_id = show_id,
                            .closes_at = ends,
                            .custom_data = custom_data};
  deliver(RewardedShown{unit});
  // A granted video closes in two steps, since pay_reward queues end_full_screen itself. One
  // closed early goes straight to end_full_screen and never pays.
  if (granted) {
    later(ends, [this, show_id](double at) { pay_reward(at, show_id); });
  } else {
    later(ends, [this, show_id](double) { end_full_screen(show_id); });
  }
}

void AdNetwork::pay_reward(double due, std::uint64_t show_id) {
  // The show may be over, or another one up, by the time this step runs; then no reward is paid.
  if (!full_screen_ || full_screen_->show_id != show_id) return;
  // end_full_screen reads this flag to choose the outcome it notes, so it is set before handlers
  // run.
  full_screen_->rewarded = true;
  // A copy, so the name stays valid even if full_screen_ is reset while the handlers run.
  const std::string unit = full_screen_->unit;
  deliver(RewardReceived{unit, config_.reward_label, config_.reward_amount});
  // Made during delivery, so the close comes on a later advance than the reward.
  later(due, [this, show_id](double) { end_full_screen(show_id); });
}

// Ends the show with this id and ignores a step that belongs to an earlier one. If show 5 has gone
// and show 6 is up, the step left by show 5 finds id 6 and returns, so show 6 keeps its full time.
void AdNetwork::end_full_screen(std::uint64_t show_id) {
  // A show closed early by the `close` override leaves its timed end behind.
  if (!full_screen_ || full_screen_->show_id != show_id) return;
  // Moved out and reset before any event, so the screen is already free when handlers hear of the
  // close, and the unit name outlives the reset.
  const FullScreen ended = std::move(*full_screen_);
  full_screen_.reset();
  if (ended.format == kInterstitial) {
    deliver(InterstitialDismissed{ended.unit});
    return;
  }
  // The outcome is noted before the closed event is delivered, and for rewarded videos only.
  note(ended.rewarded ? "outcome reward received" : "outcome closed early", ended.unit);
  deliver(RewardedClosed{ended.unit});
}

}  // namespace adsdk
