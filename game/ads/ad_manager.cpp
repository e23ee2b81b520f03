// AdManager: creation rule, subscriptions, start-up and the per-frame ad break.

#include "game/ads/ad_manager.hpp"

#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

// Keeps one ad manager alive across scene loads and drives ads through a shared network. Waking
// decides which copy survives, enabling hooks its handlers to the network's events, and starting
// fills the active ad unit lists, hands them over and schedules the first requests. From then on
// the per-frame update only counts down to an ad break while one is pending. Enabling, disabling
// and network() share a weak reference, so they deal with the same network for as long as it
// lives.
engine::Handle<AdManager> AdManager::_Instance;

// Both world and id must match, so a duplicate that dies leaves the surviving manager's handle
// alone.
AdManager::~AdManager() {
  // A world that ends runs no lifecycle calls; forget the instance here so the
  // static handle never points into a world that is gone.
  if (registered() && _Instance.world() == &world() && _Instance.id() == id()) _Instance.reset();
}

// Built on the first call and shared by all instances, which is why it holds member pointers
// rather than values.
const engine::ClassInfo& AdManager::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<AdManager>("AdManager")
          .static_field("_Instance", &AdManager::_Instance)
          .field("AutoLoadBannerOnStart", &AdManager::AutoLoadBannerOnStart)
          .field("vexadBannerPosition", &AdManager::vexadBannerPosition)
          .field("vexadBannerSize", &AdManager::vexadBannerSize)
          .field("_bannerAdUnitsIOS", &AdManager::_bannerAdUnitsIOS)
          .field("_interstitialAdUnitsIOS", &AdManager::_interstitialAdUnitsIOS)
          .field("_rewardedVideoAdUnitsIOS", &AdManager::_rewardedVideoAdUnitsIOS)
          .field("_bannerAdUnitsAndroid", &AdManager::_bannerAdUnitsAndroid)
          .field("_interstitialAdUnitsAndroid", &AdManager::_interstitialAdUnitsAndroid)
          .field("_rewardedVideoAdUnitsAndroid", &AdManager::_rewardedVideoAdUnitsAndroid)
          .field("_bannerAdUnits", &AdManager::_bannerAdUnits)
          .field("_interstitialAdUnits", &AdManager::_interstitialAdUnits)
          .field("_rewardedVideoAdUnits", &AdManager::_rewardedVideoAdUnits)
          .field("IntestetailAdbreakDelay", &AdManager::IntestetailAdbreakDelay)
          .field("intestetialloaded", &AdManager::intestetialloaded)
          .op("RequestBanner", &AdManager::RequestBanner)
          .op("DestroyBanner", &AdManager::DestroyBanner)
          .op("ShowBanner", &AdManager::ShowBanner)
          .op("HideBanner", &AdManager::HideBanner)
          .op("RequestInterstitial", &AdManager::RequestInterstitial)
          .op("ShowInterstitial", &AdManager::ShowInterstitial)
          .op("RequestRewarded", &AdManager::RequestRewarded)
          .op("showRewardedVideo", &AdManager::showRewardedVideo)
          .op("LoadConsent", &AdManager::LoadConsent)
          .op("ShowConsent", &AdManager::ShowConsent)
          .op("GrantConsent", &AdManager::GrantConsent)
          .op("RevokeConsent", &AdManager::RevokeConsent)
          .build();
  return info;
}

void AdManager::awake() {
  MakeSingleton();
}

// The first manager to wake claims the handle. A claim also succeeds when the earlier owner is
// gone, since the handle then gives null, and a repeated call by the owner changes nothing.
void AdManager::MakeSingleton() {
  if (AdManager* first = _Instance.get(); first != nullptr && first != this) {
    // Disabled as well as removed, so that this copy never subscribes, starts
    // or updates during the frame it still exists in.
    set_enabled(false);
    // The whole scene object goes, not just this component.
    world().destroy(scene_object());
    return;
  }
  _Instance = this;
  world().dont_destroy_on_load(scene_object());
}

void AdManager::on_enable() {
  adsdk::AdNetworkHost& host = adsdk::AdNetworkHost::ensure(world());
  adsdk::AdNetwork& net = *host.get();
  // The returned subscriptions are kept because on_disable needs each one to unsubscribe.
  subscriptions_ = {
      subscribe(net, &AdManager::OnAdLoadedEvent, "OnAdLoadedEvent"),
      subscribe(net, &AdManager::OnAdFailedEvent, "OnAdFailedEvent"),
      subscribe(net, &AdManager::OnInterstitialLoadedEvent, "OnInterstitialLoadedEvent"),
      subscribe(net, &AdManager::OnInterstitialFailedEvent, "OnInterstitialFailedEvent"),
      subscribe(net, &AdManager::RewardedVideoCompleted, "RewardedVideoCompleted"),
      subscribe(net, &AdManager::OnRewardedVideoReceivedRewardEvent,
                "OnRewardedVideoReceivedRewardEvent"),
      subscribe(net, &AdManager::OnRewardedVideoFailedEvent, "OnRewardedVideoFailedEvent"),
      subscribe(net, &AdManager::OnRewardedVideoFailedToPlayEvent,
                "OnRewardedVideoFailedToPlayEvent"),
      subscribe(net, &AdManager::OnRewardedVideoClosedEvent, "OnRewardedVideoClosedEvent"),
  };
  subscribed_to_ = host.shared();
}

// If the network has already gone, there is nothing to unsubscribe from. The stored state is
// cleared either way, so a second call does nothing more.
void AdManager::on_disable() {
  if (std::shared_ptr<adsdk::AdNetwork> net = subscribed_to_.lock())
    for (const adsdk::Subscription& s : subscriptions_) net->unsubscribe(s);
  subscriptions_ = {};
  subscribed_to_.reset();
}

// E is deduced from the handler's parameter, so the event subscribed to cannot differ from the one
// the handler takes.
template <class E>
adsdk::Subscription AdManager::subscribe(adsdk::AdNetwork& net,
                                         void (AdManager::*handler)(const E&), engine::Label name) {
  // The handle, not `this`: a handler must never reach a manager that is gone.
  return net.subscribe<E>([self = engine::Handle<AdManager>(this), handler, name](const E& event) {
    if (AdManager* m = self.get())
      m->world().guarded(m, name.view(), [&] { (m->*handler)(event); });
  });
}

void AdManager::start() {
  // Must come first: the calls below read the active lists that this fills.
  value2();
  adsdk::AdNetwork& net = network();
  net.initialise(engine::at(_bannerAdUnits, 0));
  net.load_banner_plugins(_bannerAdUnits);
  net.load_interstitial_plugins(_interstitialAdUnits);
  net.load_rewarded_plugins(_rewardedVideoAdUnits);
  // Same numbering on both sides; the network rejects numbers outside it.
  position = static_cast<adsdk::BannerPosition>(static_cast<int>(vexadBannerPosition));
  size = static_cast<adsdk::BannerSize>(static_cast<int>(vexadBannerSize));
  // Only the banner request depends on the setting; the other two are always scheduled, and with a
  // shorter delay.
  if (AutoLoadBannerOnStart) invoke(&AdManager::RequestBanner, "RequestBanner", 3.f);
  invoke(&AdManager::RequestInterstitial, "RequestInterstitial", 0.5f);
  invoke(&AdManager::RequestRewarded, "RequestRewarded", 0.5f);
}

// Writes the same slots as value2, so whichever runs last decides the active units.
void AdManager::value1() {
  engine::at(_bannerAdUnits, 0) = engine::at(_bannerAdUnitsIOS, 0);
  engine::at(_interstitialAdUnits, 0) = engine::at(_interstitialAdUnitsIOS, 0);
  engine::at(_rewardedVideoAdUnits, 0) = engine::at(_rewardedVideoAdUnitsIOS, 0);
}

// Replaces only entry 0 of each active list; later entries keep what they held and still reach the
// network in start.
void AdManager::value2() {
  engine::at(_bannerAdUnits, 0) = engine::at(_bannerAdUnitsAndroid, 0);
  engine::at(_interstitialAdUnits, 0) = engine::at(_interstitialAdUnitsAndroid, 0);
  engine::at(_rewardedVideoAdUnits, 0) = engine::at(_rewardedVideoAdUnitsAndroid, 0);
}

void AdManager::update() {
  // No time is added on the frame numbered break_frame_, so counting begins on another frame.
  if (!ShowIntestetial || world().clock().frame() == break_frame_) return;
  // Real time: the break also runs while the game is paused.
  timecounter += world().clock().unscaled_dt();
  // With a delay of 1 and steps of 0.4, the total goes 0.4, 0.8, 1.2 and the third counted frame
  // fires; the extra 0.2 is dropped.
  if (timecounter >= IntestetailAdbreakDelay) {
    timecounter = 0.f;
    // Cleared before the call, so a new break requested from inside it is not wiped out
    // afterwards.
    ShowIntestetial = false;
    ShowIntestetialafterdelay();
  }
}

adsdk::AdNetwork& AdManager::network() const {
  // The network whose events this manager hears; the host keeps it alive.
  if (const std::shared_ptr<adsdk::AdNetwork> net = subscribed_to_.lock()) return *net;
  // Reached while not subscribed, or once the subscribed network is gone.
  return *adsdk::AdNetworkHost::ensure(world()).get();
}

// Depends on child order: index 1 is the second child, so reordering the children changes what
// this returns.
engine::SceneObject& AdManager::overlay() const {
  return transform().child(1).scene_object();
}

// Null is tested first, so empty() is not called through a null pointer.
bool AdManager::IsAdUnitArrayNullOrEmpty(const std::vector<std::string>* adUnitArray) {
  return adUnitArray == nullptr || adUnitArray->empty();
}

}  // namespace game
