/*
 * Gives UI buttons named operations and passes them straight on to the shared ad manager, keeping
 * no state of its own. class_info() ties each operation name to a method, and that method looks up
 * AdManager::_Instance at the moment of the call. ForceGDPR is the exception, as it goes directly
 * to the network host. start() runs the same methods that the buttons use.
 */
#include "game/ads/tw_ads_manager.hpp"

#include "game/ads/ad_manager.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"

namespace game {

const engine::ClassInfo& TW_AdsManager::class_info() const {
  // Built on the first call and shared by all instances afterwards.
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<TW_AdsManager>("TW_AdsManager")
          .op("RequestBanner", &TW_AdsManager::RequestBanner)
          .op("DestroyBanner", &TW_AdsManager::DestroyBanner)
          .op("ShowBanner", &TW_AdsManager::ShowBanner)
          .op("HideBanner", &TW_AdsManager::HideBanner)
          .op("RequestInterstitial", &TW_AdsManager::RequestInterstitial)
          .op("ShowInterstitial", &TW_AdsManager::ShowInterstitial)
          .op("RequestRewarded", &TW_AdsManager::RequestRewarded)
          .op("ShowRewardedVideo", &TW_AdsManager::ShowRewardedVideo)
          .op("LoadConsent", &TW_AdsManager::LoadConsent)
          .op("RevokeConsent", &TW_AdsManager::RevokeConsent)
          .op("ForceGDPR", &TW_AdsManager::force_gdpr_operation)
          .build();
  return info;
}

void TW_AdsManager::start() {
  // Comes first so that the consent rules already apply when the three requests below go out. It
  // does not need the ad manager, so it takes effect even if the next line finds none.
  ForceGDPR();
  RequestBanner();
  RequestInterstitial();
  RequestRewarded();
}

void TW_AdsManager::ForceGDPR() {
  adsdk::AdNetworkHost::network().force_gdpr_applicable();
}

void TW_AdsManager::RequestBanner() {
  AdManager::_Instance->RequestBanner();
}
void TW_AdsManager::DestroyBanner() {
  AdManager::_Instance->DestroyBanner();
}
void TW_AdsManager::ShowBanner() {
  AdManager::_Instance->ShowBanner();
}
void TW_AdsManager::HideBanner() {
  AdManager::_Instance->HideBanner();
}
void TW_AdsManager::RequestInterstitial() {
  AdManager::_Instance->RequestInterstitial();
}
void TW_AdsManager::ShowInterstitial() {
  AdManager::_Instance->ShowInterstitial();
}
void TW_AdsManager::RequestRewarded() {
  AdManager::_Instance->RequestRewarded();
}
void TW_AdsManager::ShowRewardedVideo() {
  AdManager::_Instance->showRewardedVideo();
}
void TW_AdsManager::LoadConsent() {
  AdManager::_Instance->LoadConsent();
}
void TW_AdsManager::RevokeConsent() {
  AdManager::_Instance->RevokeConsent();
}

}  // namespace game
