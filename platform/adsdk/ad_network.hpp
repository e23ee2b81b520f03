#pragma once
// The simulated ad network: banners, interstitials, rewarded videos and the
// privacy-consent dialog, answering on a clock of unscaled time.
//
// Rules that hold for every operation:
// - An operation only records the request and queues its consequences; every
//   event, and every change of what shows on screen, happens inside a later
//   advance(). No event is delivered inside the call that caused it.
// - Each load request gets exactly one answer (loaded or failed). The network
//   never repeats a request by itself.
// - A malformed ad unit, a unit whose plug-ins were not loaded for the format,
//   or a request before initialise() is answered on the next advance() with the
//   format's failure event ("invalid ad unit", "plugins not loaded",
//   "not initialised"). A show with nothing loaded is answered likewise
//   ("no interstitial loaded", "no rewarded video loaded"), as is a show while
//   another full-screen ad is up ("a full-screen ad is already showing").
// - Targeting data (keywords, location, customer id, custom data) is kept for
//   targeting only: it never reaches the log or the transcript hook.
// - One thread, no locking: everything runs on the frame loop's thread.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_format.hpp"
#include "platform/adsdk/chance.hpp"
#include "platform/adsdk/consent.hpp"
#include "platform/adsdk/event_bus.hpp"
#include "platform/adsdk/overrides.hpp"
#include "platform/adsdk/profile.hpp"
#include "platform/adsdk/screen.hpp"
#include "platform/adsdk/status.hpp"
#include "platform/adsdk/step_queue.hpp"

namespace adsdk {

struct Config {
  Profile profile = Profile::Normal;
  std::uint64_t seed = 1;
  int screen_width_px = 1920;         // width of the ScreenWidth banner sizes
  double interstitial_seconds = 2.0;  // an interstitial closes this long after it shows
  double video_seconds = 3.0;         // a granted video pays out this long after it shows
  double early_close_seconds = 1.5;   // a video closed early closes this long after it shows
  std::string reward_label = "coins";
  double reward_amount = 1.0;
};

struct MediationSetting {
  std::string name;
  std::string value;
};

struct Targeting {
  std::vector<MediationSetting> mediation_settings{};
  std::string keywords{};
  std::string user_data_keywords{};
  double latitude = 0.0;
  double longitude = 0.0;
  std::string customer_id{};
};

// Called with what happened and the ad unit it concerns:
//   "initialise", "load plugins banner|interstitial|rewarded",
//   "request banner|interstitial|rewarded", "show banner", "hide banner",
//   "destroy banner", "show interstitial", "show rewarded",
//   "load consent dialog", "show consent dialog", "grant consent",
//   "revoke consent", "force consent rules", "override <words>",
//   "event <event name>" at each delivery (before the handlers run),
//   "outcome reward received|closed early|failed to play" as a video ends.
using TranscriptHook = std::function<void(std::string_view what, std::string_view unit)>;

class AdNetwork {
 public:
  explicit AdNetwork(Config config = {});
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Takes any one ad unit of the app. A malformed id leaves the network
  // uninitialised; a second call changes nothing.
  void initialise(std::string_view any_ad_unit_id);
  bool initialised() const { return !app_unit_.empty(); }

  // Needed once per unit and format before that unit's requests succeed.
  // Malformed ids are skipped: their requests fail as invalid anyway.
  void load_banner_plugins(std::span<const std::string> ad_units);
  void load_interstitial_plugins(std::span<const std::string> ad_units);
  void load_rewarded_plugins(std::span<const std::string> ad_units);

  // position 0-6 and max_size 0-11 as in BannerPosition and BannerSize; other
  // numbers fail the request. A filled banner shows unless it was hidden.
  void request_banner(std::string_view ad_unit, int position, int max_size,
                      std::string_view keywords, std::string_view user_data_keywords);
  void show_banner(std::string_view ad_unit, bool show);
  // Removes the banner; a request still in flight fills as usual.
  void destroy_banner(std::string_view ad_unit);

  void request_interstitial(std::string_view ad_unit, std::string_view keywords,
                            std::string_view user_data_keywords);
  void show_interstitial(std::string_view ad_unit);

  void request_rewarded(std::string_view ad_unit,
                        std::span<const MediationSetting> mediation_settings,
                        std::string_view keywords, std::string_view user_data_keywords,
                        double latitude, double longitude, std::string_view customer_id);
  void show_rewarded(std::string_view ad_unit, std::string_view custom_data);

  // Unknown until forced or steered; the last of the two wins.
  GdprApplies is_gdpr_applicable() const { return applies_; }
  void force_gdpr_applicable();
  ConsentStatus current_consent_status() const { return consent_status_; }
  void load_consent_dialog();
  // The dialog stays up until consent is granted or revoked (which closes it)
  // or the `close` override closes it with no answer.
  void show_consent_dialog();
  void grant_consent();
  void revoke_consent();

  template <class E>
  Subscription subscribe(std::function<void(const E&)> handler) {
    return bus_.subscribe<E>(std::move(handler));
  }
  bool unsubscribe(Subscription token) { return bus_.unsubscribe(token); }

  // Moves unscaled time on by unscaled_dt seconds (negative or NaN counts as 0),
  // or up to the time source when that is later, and runs what falls due. A call from inside an
  // event handler does nothing. Returns the number of steps run.
  std::size_t advance(double unscaled_dt);
  double now() const { return now_; }
  // Where the network reads unscaled time (seconds since it began) between two
  // advances: a request made before this frame's advance is then timed from
  // this frame, not from the last advance. The host sets it to the world's
  // clock; without one, time moves only by advance().
  void set_time_source(std::function<double()> source);
  std::size_t pending() const { return steps_.size(); }
  // Requests of that format and unit that have not been answered yet (by a
  // loaded or failed event). The answer's handlers already see it counted off.
  int loads_in_flight(AdFormat format, std::string_view ad_unit) const;

  // The `ads WORDS` command. Bad words change nothing and return the message.
  Status apply_words(std::span<const std::string_view> words);
  Status apply_words(std::span<const std::string> words);
  Status apply_words(std::string_view line);  // split on blanks
  void apply(const Override& change);

  Screen screen() const;
  bool showing(AdFormat format) const;
  const Counters& counters(AdFormat format) const { return counters_[format_index(format)]; }
  Profile profile() const { return config_.profile; }

  // What the last request of that format and unit carried, if any.
  const Targeting* targeting(AdFormat format, std::string_view ad_unit) const;

  void set_transcript_hook(TranscriptHook hook) { hook_ = std::move(hook); }

 private:
  struct UnitState {
    std::array<bool, kAdFormatCount> plugins{};
    bool interstitial_ready = false;
    bool rewarded_ready = false;
    std::array<std::optional<Targeting>, kAdFormatCount> targeting;
  };
  struct BannerState {
    BannerPosition position = BannerPosition::TopCenter;
    BannerSize size = BannerSize::Width320Height50;
    bool loaded = false;
    bool visible = true;
  };
  struct FullScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string unit{};
    std::uint64_t show_id = 0;
    double closes_at = 0.0;  // unscaled time at which it ends or pays out by itself
    bool rewarded = false;
    std::string custom_data{};
  };
  struct LoadDecision {
    bool fill = true;
    double latency = 0.0;
  };

  void note(std::string_view what, std::string_view unit) const;
  void deliver(const Event& event);
  void later(double due, StepQueue::Action action);
  // Now, caught up with the time source when there is one.
  double time();
  void load_failed(AdFormat format, const std::string& unit, const std::string& error);
  void show_failed(AdFormat format, const std::string& unit, const std::string& error);
  void deliver_failure(AdFormat format, const std::string& unit, const std::string& error,
                       bool on_show);
  void fail_next(AdFormat format, std::string_view unit, std::string error, bool show);
  void begin_load(AdFormat format, std::string_view unit);
  void end_load(AdFormat format, std::string_view unit);

  // Empty when the unit may be used for the format; else the error text.
  std::string unit_error(AdFormat format, std::string_view ad_unit) const;
  LoadDecision decide_load(AdFormat format);
  std::string failure_error() const;
  RewardedOutcome decide_outcome();
  void load_plugins(AdFormat format, std::span<const std::string> ad_units);

  // Step bodies.
  void fill_banner(const std::string& unit, BannerPosition position, BannerSize size);
  void start_interstitial(double due, const std::string& unit);
  void start_rewarded(double due, const std::string& unit, const std::string& custom_data);
  void pay_reward(double due, std::uint64_t show_id);
  void end_full_screen(std::uint64_t show_id);
  void set_consent_status(ConsentStatus status);
  void close_consent_dialog();
  void close_everything();

  Config config_;
  ProfileSettings settings_;
  Chance chance_;
  EventBus bus_;
  StepQueue steps_;
  TranscriptHook hook_;
  double now_ = 0.0;
  std::function<double()> time_source_;
  bool advancing_ = false;

  std::string app_unit_;
  std::map<std::string, UnitState, std::less<>> units_;
  std::map<std::string, BannerState, std::less<>> banners_;
  // Unanswered requests by format and unit; an entry goes when its count is 0,
  // so malformed ids leave nothing behind.
  std::map<std::pair<AdFormat, std::string>, int, std::less<>> loading_;
  std::string screen_banner_;  // the banner that filled last
  std::optional<FullScreen> full_screen_;
  std::uint64_t next_show_id_ = 1;

  GdprApplies applies_ = GdprApplies::Unknown;
  ConsentStatus consent_status_ = ConsentStatus::Unknown;
  bool consent_ready_ = false;
  bool consent_showing_ = false;

  std::array<std::optional<bool>, kAdFormatCount> fill_override_{};
  std::optional<double> latency_override_;
  std::optional<RewardedOutcome> outcome_override_;

  std::array<Counters, kAdFormatCount> counters_{};
};

}  // namespace adsdk
