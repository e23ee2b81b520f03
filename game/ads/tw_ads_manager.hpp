#pragma once
// The ad facade: operations for UI buttons, each forwarded to the one ad
// manager (AdManager::_Instance). A gone manager ends the operation like any
// missing reference. At start-up it makes the consent rules apply and asks for
// a banner, an interstitial and a rewarded video, on top of the manager's own
// first requests.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class TW_AdsManager : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override;

  void RequestBanner();
  void DestroyBanner();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void ShowInterstitial();
  void RequestRewarded();
  void ShowRewardedVideo();
  void LoadConsent();
  void RevokeConsent();
  // Makes the network treat the consent rules as applying.
  static void ForceGDPR();

 protected:
  void start() override;

 private:
  // ForceGDPR as a button operation.
  void force_gdpr_operation() { ForceGDPR(); }
};

}  // namespace game
