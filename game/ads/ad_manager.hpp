#pragma once
// The game's one user of the ad network: it initialises the network, keeps an
// interstitial and a rewarded video requested, shows banners when told, shows
// an interstitial after an ad break (counted in unscaled time, so it runs on
// through pauses and scene loads) with an overlay up, and hands each rewarded
// video's outcome to the scenes through the saved key "reward" (1 granted,
// 2 failed to play).
//
// One instance lives for the whole run: the first one created marks its object
// to survive scene loads and becomes _Instance; a copy brought along by a
// reloaded menu scene removes itself. The object's child 1 is the ad-break
// overlay.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_settings.hpp"
#include "game/ads/banner_options.hpp"
#include "platform/adsdk/ad_network.hpp"
#include "platform/engine/core/behaviour.hpp"

namespace game {

class AdManager : public engine::Behaviour {
 public:
  static engine::Handle<AdManager> _Instance;

  bool AutoLoadBannerOnStart = false;
  BannerPosition vexadBannerPosition = BannerPosition::TopCenter;
  BannerSize vexadBannerSize = BannerSize::Width336Height280;
  std::vector<std::string> _bannerAdUnitsIOS{std::string(kBannerUnitIos)};
  std::vector<std::string> _interstitialAdUnitsIOS{std::string(kInterstitialUnitIos)};
  std::vector<std::string> _rewardedVideoAdUnitsIOS{std::string(kRewardedUnitIos)};
  std::vector<std::string> _bannerAdUnitsAndroid{std::string(kBannerUnitAndroid)};
  std::vector<std::string> _interstitialAdUnitsAndroid{std::string(kInterstitialUnitAndroid)};
  std::vector<std::string> _rewardedVideoAdUnitsAndroid{std::string(kRewardedUnitAndroid)};
  // Working lists: every operation uses these. The blank entry is a
  // placeholder that start-up replaces with the platform's id.
  std::vector<std::string> _bannerAdUnits{" "};
  std::vector<std::string> _interstitialAdUnits{" "};
  std::vector<std::string> _rewardedVideoAdUnits{" "};
  float IntestetailAdbreakDelay = 0.f;  // seconds of unscaled time
  bool intestetialloaded = false;

  ~AdManager() override;

  const engine::ClassInfo& class_info() const override;

  void RequestBanner();
  void DestroyBanner();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void ShowInterstitial();
  void RequestRewarded();
  void showRewardedVideo();
  void LoadConsent();
  void ShowConsent();
  void GrantConsent();
  void RevokeConsent();

  // The keyword text of rewarded-video requests (a scene set-up value that is
  // no public field).
  void set_rewarded_keywords(std::string keywords) { rewarded_keywords_ = std::move(keywords); }
  const std::string& rewarded_keywords() const { return rewarded_keywords_; }

  // Read-only views of the working state, for tests and the inspector.
  bool ad_break_running() const { return ShowIntestetial; }
  float ad_break_elapsed() const { return timecounter; }

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void start() override;
  void update() override;

 private:
  static bool IsAdUnitArrayNullOrEmpty(const std::vector<std::string>* adUnitArray);
  void value1();
  void value2();
  void MakeSingleton();
  void ShowIntestetialafterdelay();
  adsdk::AdNetwork& network() const;
  // Whether a request of that format for any of the units is still unanswered.
  bool loading(adsdk::AdFormat format, const std::vector<std::string>& units) const;
  engine::SceneObject& overlay() const;

  void OnAdLoadedEvent(const adsdk::BannerLoaded& event);
  void OnAdFailedEvent(const adsdk::BannerFailed& event);
  // The banner's retry: RequestBanner, scheduled under that name.
  void RetryBanner();
  void OnInterstitialLoadedEvent(const adsdk::InterstitialLoaded& event);
  void OnInterstitialFailedEvent(const adsdk::InterstitialFailed& event);
  void RewardedVideoCompleted(const adsdk::RewardedShown& event);
  void OnRewardedVideoReceivedRewardEvent(const adsdk::RewardReceived& event);
  void OnRewardedVideoFailedEvent(const adsdk::RewardedLoadFailed& event);
  void OnRewardedVideoFailedToPlayEvent(const adsdk::RewardedPlayFailed& event);
  void OnRewardedVideoClosedEvent(const adsdk::RewardedClosed& event);
  template <class E>
  adsdk::Subscription subscribe(adsdk::AdNetwork& network, void (AdManager::*handler)(const E&),
                                engine::Label name);
  void write_reward(int value);

  adsdk::BannerPosition position = adsdk::BannerPosition::TopCenter;
  adsdk::BannerSize size = adsdk::BannerSize::Width336Height280;
  bool ShowIntestetial = false;
  float timecounter = 0.f;
  // The frame in which the running ad break began. The break counts the frames
  // after it, so that it ends at the same frame whether ShowInterstitial was
  // called before or after this manager's update in that frame.
  std::uint64_t break_frame_ = 0;
  // A banner retry is scheduled and has not run yet.
  bool banner_retry_due_ = false;

  std::string rewarded_keywords_{kRewardedKeywords};
  // The nine subscriptions and the network they were made on, so that they are
  // removed from that same network even if the host has changed since.
  std::array<adsdk::Subscription, 9> subscriptions_{};
  std::weak_ptr<adsdk::AdNetwork> subscribed_to_;
};

}  // namespace game
