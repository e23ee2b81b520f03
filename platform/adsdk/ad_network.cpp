/*
 * Simulates an ad network on a clock of its own, where profile settings, a seeded random source
 * and scripted overrides decide how loads and plays turn out. Delayed work is queued through
 * later() and waits for advance(), which moves the clock and runs what is due. Events leave
 * through deliver(), which tells the hook first and the bus second. A unit passes unit_error()
 * once initialise() has accepted an id and the plugins of the wanted format were loaded for that
 * unit.
 */
#include "platform/adsdk/ad_network.hpp"

#include <algorithm>
#include <utility>

#include "platform/adsdk/ad_unit.hpp"
#include "platform/engine/log/log.hpp"

namespace adsdk {
namespace {

// Merges several lambdas into one callable for std::visit, so an alternative that no lambda
// accepts fails to compile.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

// The settings and the random source read config_, not the moved-from parameter, so config_ must
// be declared before them.
AdNetwork::AdNetwork(Config config)
    : config_(std::move(config)),
      settings_(profile_settings(config_.profile)),
      chance_(config_.seed) {}

// The first valid id is kept. Later calls are still noted but change nothing, and an invalid id
// leaves room for another try.
void AdNetwork::initialise(std::string_view any_ad_unit_id) {
  note("initialise", any_ad_unit_id);
  if (initialised()) return;
  if (!is_valid_ad_unit(any_ad_unit_id)) {
    engine::log_line("ads: initialise ignored: invalid ad unit");
    return;
  }
  app_unit_ = std::string(any_ad_unit_id);
}

void AdNetwork::load_plugins(AdFormat format, std::span<const std::string> ad_units) {
  const std::string what = "load plugins " + std::string(ad_format_name(format));
  for (const std::string& unit : ad_units) {
    note(what, unit);
    // Invalid units get no entry, though the hook has heard of them.
    if (is_valid_ad_unit(unit)) units_[unit].plugins[format_index(format)] = true;
  }
}

void AdNetwork::load_banner_plugins(std::span<const std::string> ad_units) {
  load_plugins(AdFormat::Banner, ad_units);
}

void AdNetwork::load_interstitial_plugins(std::span<const std::string> ad_units) {
  load_plugins(AdFormat::Interstitial, ad_units);
}

void AdNetwork::load_rewarded_plugins(std::span<const std::string> ad_units) {
  load_plugins(AdFormat::Rewarded, ad_units);
}

// Returns what the queue reports for the steps it ran. A step or listener that calls back in here
// gets 0, so the queue is not run from within itself.
std::size_t AdNetwork::advance(double unscaled_dt) {
  if (advancing_) return 0;
  // Written as a negated test so that NaN becomes zero along with negative steps.
  if (!(unscaled_dt > 0.0)) unscaled_dt = 0.0;
  now_ += unscaled_dt;
  // Called for its side effect of pulling now_ up to the time source.
  time();
  advancing_ = true;
  // Clears the flag on the way out, even if a step throws; otherwise later calls would return 0
  // for good.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{advancing_};
  return steps_.run_due(now_);
}

void AdNetwork::set_time_source(std::function<double()> source) {
  time_source_ = std::move(source);
}

double AdNetwork::time() {
  // The clock does not run backwards: with now_ at 5, a source that says 4 leaves it at 5.
  if (time_source_) now_ = std::max(now_, time_source_());
  return now_;
}

void AdNetwork::note(std::string_view what, std::string_view unit) const {
  if (hook_) hook_(what, unit);
}

void AdNetwork::deliver(const Event& event) {
  if (hook_) hook_("event " + std::string(event_name(event)), event_unit(event));
  bus_.publish(event);
}

void AdNetwork::later(double due, StepQueue::Action action) {
  steps_.push(due, std::move(action));
}

void AdNetwork::load_failed(AdFormat format, const std::string& unit, const std::string& error) {
  // Counted before delivery, so a listener that reads the counters finds this failure included.
  ++counters_[format_index(format)].failures;
  deliver_failure(format, unit, error, false);
}

void AdNetwork::show_failed(AdFormat format, const std::string& unit, const std::string& error) {
  ++counters_[format_index(format)].show_failures;
  deliver_failure(format, unit, error, true);
}

// Each format has one failure event, but for rewarded videos, which tell a
// failed load from a failed play.
void AdNetwork::deliver_failure(AdFormat format, const std::string& unit, const std::string& error,
                                bool on_show) {
  switch (format) {
    case AdFormat::Banner:
      deliver(BannerFailed{unit, error});
      break;
    case AdFormat::Interstitial:
      deliver(InterstitialFailed{unit, error});
      break;
    case AdFormat::Rewarded:
      if (on_show)
        deliver(RewardedPlayFailed{unit, error});
      else
        deliver(RewardedLoadFailed{unit, error});
      break;
    case AdFormat::ConsentDialog:
      deliver(ConsentDialogFailed{unit, error});
      break;
  }
}

// The failure is queued for the current time, not delivered inside the call. The step owns copies
// of the unit and the error, since the caller's strings may be gone when it runs.
void AdNetwork::fail_next(AdFormat format, std::string_view unit, std::string error, bool show) {
  later(time(), [this, format, show, id = std::string(unit), error = std::move(error)](double) {
    if (show) {
      show_failed(format, id, error);
    } else {
      // The load ends before its failure is told, so a listener asking for loads in flight no
      // longer finds it.
      end_load(format, id);
      load_failed(format, id, error);
    }
  });
}

void AdNetwork::begin_load(AdFormat format, std::string_view unit) {
  ++loading_[{format, std::string(unit)}];
}

void AdNetwork::end_load(AdFormat format, std::string_view unit) {
  const auto it = loading_.find(std::pair{format, std::string(unit)});
  if (it == loading_.end()) return;  // a load this network never counted (a consent dialog)
  // Entries go when their count reaches zero: of two loads, the first end leaves 1 and the second
  // erases the entry.
  if (--it->second <= 0) loading_.erase(it);
}

int AdNetwork::loads_in_flight(AdFormat format, std::string_view ad_unit) const {
  const auto it = loading_.find(std::pair{format, std::string(ad_unit)});
  return it == loading_.end() ? 0 : it->second;
}

// An empty result means the unit may be used. The checks run from the id itself to the plugins,
// and the first that fails gives the message.
std::string AdNetwork::unit_error(AdFormat format, std::string_view ad_unit) const {
  if (!is_valid_ad_unit(ad_unit)) return "invalid ad unit";
  if (!initialised()) return "not initialised";
  const auto it = units_.find(ad_unit);
  if (it == units_.end() || !it->second.plugins[format_index(format)]) {
    return "plugins not loaded";
  }
  return {};
}

AdNetwork::LoadDecision AdNetwork::decide_load(AdFormat format) {
  // One draw per load whatever the overrides, so that steering one format
  // leaves the seeded answers of the others where they were.
  const double draw = chance_.next_unit();
  const auto forced = fill_override_[format_index(format)];
  LoadDecision decision;
  // Without an override, a fill chance of 0.7 fills on a draw of 0.6 but not on 0.7. A forced
  // latency then applies to fills and failures alike.
  decision.fill = forced ? *forced : draw < settings_.fill_chance;
  decision.latency = latency_override_ ? *latency_override_
                     : decision.fill   ? settings_.fill_latency_s
                                       : settings_.failure_latency_s;
  return decision;
}

std::string AdNetwork::failure_error() const {
  return std::string(settings_.failure_error);
}

RewardedOutcome AdNetwork::decide_outcome() {
  // Drawn before the override is looked at, so a forced outcome uses up one draw just as a free
  // one does.
  const double draw = chance_.next_unit();
  if (outcome_override_) return *outcome_override_;
  return draw < settings_.play_failure_chance ? RewardedOutcome::FailsToPlay
                                              : RewardedOutcome::Granted;
}

Status AdNetwork::apply_words(std::span<const std::string_view> words) {
  ParsedOverride parsed = parse_override(words);
  // Words that do not parse change nothing and are not noted.
  if (!parsed.value) return Status::failure(std::move(parsed.error));
  std::string joined = "override";
  for (std::string_view word : words) joined.append(" ").append(word);
  note(joined, "");
  apply(*parsed.value);
  return Status::success();
}

Status AdNetwork::apply_words(std::span<const std::string> words) {
  // These views borrow from the caller's strings, which need to last just for this call.
  const std::vector<std::string_view> views(words.begin(), words.end());
  return apply_words(std::span<const std::string_view>(views));
}

// Splits on runs of spaces and tabs, so leading, trailing and doubled blanks make no empty words.
// A blank line hands the parser an empty list.
Status AdNetwork::apply_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return apply_words(std::span<const std::string_view>(words));
}

// Fill, latency, outcome and consent applicability change at once and affect later decisions. A
// consent status and a close are queued instead, as steps for advance() to run.
void AdNetwork::apply(const Override& change) {
  std::visit(
      Overloaded{
          [this](const FillOverride& o) { fill_override_[format_index(o.format)] = o.fill; },
          [this](const LatencyOverride& o) { latency_override_ = o.seconds; },
          [this](const RewardedOutcomeOverride& o) { outcome_override_ = o.outcome; },
          [this](const ConsentAppliesOverride& o) { applies_ = o.applies; },
          [this](const ConsentStatusOverride& o) {
            later(time(), [this, status = o.status](double) { set_consent_status(status); });
          },
          [this](const CloseOverride&) { later(time(), [this](double) { close_everything(); }); },
      },
      change);
}

// Banners are left as they are.
void AdNetwork::close_everything() {
  if (full_screen_) end_full_screen(full_screen_->show_id);
  close_consent_dialog();
}

Screen AdNetwork::screen() const {
  Screen view;
  // If no banner matches, the view keeps its defaults.
  if (const auto it = banners_.find(screen_banner_); it != banners_.end()) {
    const BannerState& banner = it->second;
    view.banner = {it->first, banner.loaded && banner.visible, banner.position, banner.size,
                   banner_pixel_size(banner.size, config_.screen_width_px)};
  }
  if (full_screen_) {
    // One full-screen slot serves both formats, so at most one of these two views is filled in.
    FullScreenView& slot =
        full_screen_->format == AdFormat::Rewarded ? view.rewarded : view.interstitial;
    // Seconds left before closing: 1.5 when it closes at 12 and now_ is 10.5, and 0 once that time
    // has passed.
    slot = {full_screen_->unit, true, std::max(0.0, full_screen_->closes_at - now_)};
  }
  view.consent.showing = consent_showing_;
  return view;
}

bool AdNetwork::showing(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      // Goes through screen() so that both agree on what counts as showing: loaded and visible.
      return screen().banner.showing;
    case AdFormat::Interstitial:
    case AdFormat::Rewarded:
      return full_screen_ && full_screen_->format == format;
    case AdFormat::ConsentDialog:
      return consent_showing_;
  }
  return false;
}

// Null stands for an unknown unit as well as for one with no targeting in this format. The pointer
// leads into units_, so it must not be kept past a change to that entry.
const Targeting* AdNetwork::targeting(AdFormat format, std::string_view ad_unit) const {
  const auto it = units_.find(ad_unit);
  if (it == units_.end()) return nullptr;
  const auto& kept = it->second.targeting[format_index(format)];
  return kept ? &*kept : nullptr;
}

}  // namespace adsdk
