#include "game/scenes/menu_ads.hpp"

#include "game/ads/ad_manager.hpp"
#include "game/ads/ad_settings.hpp"
#include "game/ads/show_reward.hpp"
#include "game/ads/tw_ads_manager.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {
namespace {

constexpr int kUiLayer = 5;

void build_ad_manager(engine::World& world, const AdSettings& settings) {
  engine::SceneObject& root = world.create_object("AdManager");
  // Child 0 marks where the banner goes; nothing in the game touches it.
  engine::SceneObject& slot = world.create_object("BannerSlot", &root.transform());
  slot.set_layer(kUiLayer);
  engine::SceneObject& overlay = world.create_object("AdBreak", &root.transform());
  overlay.set_layer(kUiLayer);
  auto& panel = overlay.add_component<engine::Widget>();
  panel.rect = engine::UiRect::fill();
  panel.background = {0.f, 0.f, 0.f, 0.85f};
  auto& label = overlay.add_component<engine::Text>();
  label.text = "Advertisement";
  label.size = 72.f;
  overlay.set_active(false);

  auto& manager = root.add_component<AdManager>();
  manager.AutoLoadBannerOnStart = settings.auto_load_banner_on_start;
  manager.vexadBannerPosition = settings.banner_position;
  manager.vexadBannerSize = settings.banner_size;
  manager._bannerAdUnitsIOS = {settings.banner_unit_ios};
  manager._interstitialAdUnitsIOS = {settings.interstitial_unit_ios};
  manager._rewardedVideoAdUnitsIOS = {settings.rewarded_unit_ios};
  manager._bannerAdUnitsAndroid = {settings.banner_unit_android};
  manager._interstitialAdUnitsAndroid = {settings.interstitial_unit_android};
  manager._rewardedVideoAdUnitsAndroid = {settings.rewarded_unit_android};
  manager.IntestetailAdbreakDelay = settings.ad_break_delay;
  manager.set_rewarded_keywords(settings.rewarded_keywords);
}

}  // namespace

void add_ad_manager(engine::World& world) {
  // The host first: it delivers the network's events in its update, so it
  // must update before every reader of what the events write.
  adsdk::AdNetworkHost::ensure(world);
  build_ad_manager(world, world.system<AdSettingsSystem>().settings);
}

void add_menu_ads(engine::World& world) {
  add_ad_manager(world);
  world.create_object("AdsFacade").add_component<TW_AdsManager>();
  // Last: behaviours update in creation order, and the menu controller's
  // waiting claim must take a rewarded video's outcome before the notice does.
  create_reward_notice(world);
}

}  // namespace game
