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

void AdManager::OnAdFailedEvent(const adsdk::BannerFailed&) {
  // Retried after game time: a paused game holds the banner's retries back.
  invoke(&AdManager::RequestBanner, "RequestBanner", 0.5f);
}

void AdManager::OnInterstitialLoadedEvent(const adsdk::InterstitialLoaded&) {
  intestetialloaded = true;
}

void AdManager::OnInterstitialFailedEvent(const adsdk::InterstitialFailed&) {
  intestetialloaded = false;
  RequestInterstitial();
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
  RequestRewarded();
}

void AdManager::OnRewardedVideoFailedToPlayEvent(const adsdk::RewardedPlayFailed&) {
  write_reward(2);
  RequestRewarded();
}

void AdManager::OnRewardedVideoClosedEvent(const adsdk::RewardedClosed&) {}

}  // namespace game
