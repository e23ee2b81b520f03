// AdManager: the public operations (banner, interstitial, rewarded video,
// consent) and the end of the ad break.

#include <string>

#include "game/ads/ad_manager.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace game {
namespace {

// Targeting values of every rewarded-video request. They go to the network
// only, never to the log or the transcript.
constexpr double kLatitude = 37.7833;
constexpr double kLongitude = 122.4167;
constexpr std::string_view kCustomerId = "customer101";

// Joins the text and the unit id into one string, so that each unit gets a single log line of its
// own.
void log_with_unit(std::string_view text, const std::string& unit) {
  std::string line(text);
  line += unit;
  engine::log_line(line);
}

}  // namespace

// Sends one request for each unit in the working list and returns without waiting. The answers
// come back as events: OnAdFailedEvent schedules RetryBanner, which calls this again, once no
// banner request for these units is still in flight.
void AdManager::RequestBanner() {
  if (IsAdUnitArrayNullOrEmpty(&_bannerAdUnits)) {
    engine::log_line("No banner AdUnits available");
    return;
  }
  adsdk::AdNetwork& net = network();
  for (const std::string& unit : _bannerAdUnits) {
    log_with_unit("requesting banner with AdUnit: ", unit);
    // Only this call carries the placement. show_banner passes just the unit, so a changed
    // position or size reaches the network with the next request.
    net.request_banner(unit, static_cast<int>(position), static_cast<int>(size), "", "");
  }
}

void AdManager::ShowBanner() {
  if (IsAdUnitArrayNullOrEmpty(&_bannerAdUnits)) {
    engine::log_line("No banner AdUnits available");
  } else {
    adsdk::AdNetwork& net = network();
    for (const std::string& unit : _bannerAdUnits) {
      log_with_unit("showing banner with AdUnit: ", unit);
      net.show_banner(unit, true);
    }
  }
  RequestBanner();
}

// Uses the same network call as ShowBanner, with false, but sends no new request afterwards.
void AdManager::HideBanner() {
  if (IsAdUnitArrayNullOrEmpty(&_bannerAdUnits)) {
    engine::log_line("No banner AdUnits available");
    return;
  }
  adsdk::AdNetwork& net = network();
  for (const std::string& unit : _bannerAdUnits) {
    log_with_unit("hiding banner with AdUnit: ", unit);
    net.show_banner(unit, false);
  }
}

void AdManager::DestroyBanner() {
  if (IsAdUnitArrayNullOrEmpty(&_bannerAdUnits)) {
    engine::log_line("No banner AdUnits available");
    return;
  }
  adsdk::AdNetwork& net = network();
  for (const std::string& unit : _bannerAdUnits) {
    log_with_unit("destroying banner with AdUnit: ", unit);
    net.destroy_banner(unit);
  }
}

void AdManager::RequestInterstitial() {
  if (IsAdUnitArrayNullOrEmpty(&_interstitialAdUnits)) {
    engine::log_line("No Interstitial AdUnits available");
    return;
  }
  adsdk::AdNetwork& net = network();
  for (const std::string& unit : _interstitialAdUnits) {
    log_with_unit("requesting interstitial with AdUnit: ", unit);
    net.request_interstitial(unit, "", "");
  }
}

void AdManager::ShowInterstitial() {
  // Starts the ad break only; the ad itself shows when the break is over.
  if (IsAdUnitArrayNullOrEmpty(&_interstitialAdUnits)) {
    engine::log_line("No Interstitial AdUnits available");
    RequestInterstitial();
    return;
  }
  for (const std::string& unit : _interstitialAdUnits)
    log_with_unit("showing interstitial with AdUnit: ", unit);
  // One flag stands for the whole unit list and is spent here. A second call before the next
  // loaded event therefore writes its log lines but starts no new break and leaves break_frame_ as
  // it was.
  if (intestetialloaded) {
    intestetialloaded = false;
    overlay().set_active(true);
    ShowIntestetial = true;
    break_frame_ = world().clock().frame();
  }
}

// The end of the break that ShowInterstitial began: the overlay comes down first, then the ad is
// shown. The list is checked again because it is a public field and may have changed during the
// break.
void AdManager::ShowIntestetialafterdelay() {
  overlay().set_active(false);
  if (!IsAdUnitArrayNullOrEmpty(&_interstitialAdUnits)) {
    adsdk::AdNetwork& net = network();
    for (const std::string& unit : _interstitialAdUnits) net.show_interstitial(unit);
  }
  // The request for the next ad follows the show. Its loaded event sets intestetialloaded again,
  // which the next ShowInterstitial needs.
  RequestInterstitial();
}

// Also called by the rewarded-video event handlers, so a new request follows a video that started,
// gave its reward or failed to play.
void AdManager::RequestRewarded() {
  // An empty list is not reported.
  if (IsAdUnitArrayNullOrEmpty(&_rewardedVideoAdUnits)) return;
  adsdk::AdNetwork& net = network();
  for (const std::string& unit : _rewardedVideoAdUnits) {
    log_with_unit("requesting rewarded video with AdUnit: ", unit);
    net.request_rewarded(unit, {}, rewarded_keywords_, "", kLatitude, kLongitude, kCustomerId);
  }
}

// Writes no outcome itself. The saved reward value is set later by the event handlers: 1 from
// RewardedVideoCompleted or OnRewardedVideoReceivedRewardEvent, 2 from
// OnRewardedVideoFailedToPlayEvent.
void AdManager::showRewardedVideo() {
  if (!IsAdUnitArrayNullOrEmpty(&_rewardedVideoAdUnits)) {
    adsdk::AdNetwork& net = network();
    for (const std::string& unit : _rewardedVideoAdUnits) {
      log_with_unit("showing rewarded video with AdUnit: ", unit);
      net.show_rewarded(unit, "");
    }
  }
  RequestRewarded();
}

void AdManager::LoadConsent() {
  // An unknown answer counts as no.
  adsdk::AdNetwork& net = network();
  if (net.is_gdpr_applicable() == adsdk::GdprApplies::Yes) net.load_consent_dialog();
}

void AdManager::ShowConsent() {
  adsdk::AdNetwork& net = network();
  if (net.is_gdpr_applicable() != adsdk::GdprApplies::Yes) return;
  const adsdk::ConsentStatus status = net.current_consent_status();
  // A player who has refused is asked again on each call, like one who has not answered; with any
  // other status no dialog is shown.
  if (status == adsdk::ConsentStatus::Unknown || status == adsdk::ConsentStatus::Denied)
    net.show_consent_dialog();
}

void AdManager::GrantConsent() {
  network().grant_consent();
}

void AdManager::RevokeConsent() {
  network().revoke_consent();
}

}  // namespace game
