// AdManager: the network's event handlers. They run on the main thread, from
// the network host's per-frame update.

#include "game/ads/ad_manager.hpp"
#include "game/common/progress_keys.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

void AdManager::write_reward(int value) {
  Progress(world().store()).set(Key::Reward, value);
}

void AdManager::OnAdLoadedEvent(const adsdk::BannerLoaded&) {}

// A failure is retried only when it ends the last request of its format in
// flight (and, for banners, no retry is already due): extra requests, such as
// the facade's on every visit of the menu, then end with their answer instead
// of each starting a chain of retries that never ends. One chain goes on, with
// no limit and no back-off.
bool AdManager::loading(adsdk::AdFormat format, const std::vector<std::string>& units) const {
  const adsdk::AdNetwork& net = network();
  for (const std::string& unit : units)
    if (net.loads_in_flight(format, unit) > 0) return true;
  return false;
}

void AdManager::OnAdFailedEvent(const adsdk::BannerFailed&) {
  if (loading(adsdk::AdFormat::Banner, _bannerAdUnits)) return;
  // A flag whose call is gone (dropped with a disabled manager) is stale.
  if (banner_retry_due_ && is_invoking("RequestBanner")) return;
  // Retried after game time: a paused game holds the banner's retries back.
  banner_retry_due_ = true;
  invoke(&AdManager::RetryBanner, "RequestBanner", 0.5f);
}

void AdManager::RetryBanner() {
  banner_retry_due_ = false;
  RequestBanner();
}

void AdManager::OnInterstitialLoadedEvent(const adsdk::InterstitialLoaded&) {
  intestetialloaded = true;
}

void AdManager::OnInterstitialFailedEvent(const adsdk::InterstitialFailed&) {
  intestetialloaded = false;
  if (!loading(adsdk::AdFormat::Interstitial, _interstitialAdUnits)) RequestInterstitial();
}

void AdManager::RewardedVideoCompleted(const adsdk::RewardedShown&) {
  // Granted as soon as the video starts; closing it early takes nothing back.
  write_reward(1);
  RequestRewarded();
}

void AdManager::OnRewardedVideoReceivedRewardEvent(const adsdk::RewardReceived&) {
  write_reward(1);
  RequestRewarded();
}

void AdManager::OnRewardedVideoFailedEvent(const adsdk::RewardedLoadFailed&) {
  if (!loading(adsdk::AdFormat::Rewarded, _rewardedVideoAdUnits)) RequestRewarded();
}

void AdManager::OnRewardedVideoFailedToPlayEvent(const adsdk::RewardedPlayFailed&) {
  write_reward(2);
  RequestRewarded();
}

void AdManager::OnRewardedVideoClosedEvent(const adsdk::RewardedClosed&) {}

}  // namespace game
