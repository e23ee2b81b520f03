// The weapon shop and the level start of MenuManager.

#include "game/ads/ad_manager.hpp"
#include "game/common/progress_keys.hpp"
#include "game/common/scene_indices.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/menu_support.hpp"
#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace game {

namespace {

// Seconds of game time between the loading panel showing and the level scene loading.
constexpr float kLoadDelay = 1.f;

}  // namespace

void MenuManager::Gunstatus() {
  const auto count = static_cast<std::int32_t>(Guns.size());
  // Every bar shows the weapon's place in the ring: the last weapon fills them.
  const float s = static_cast<float>(Gunindex + 1) / static_cast<float>(count);
  // s in its shortest round-trip form (std::to_chars): 0.2, 0.25, 1.
  engine::log_line("index : " + decimal(Gunindex) + " guns " + decimal(count) + " valu " +
                   shortest(s));
  for (auto& bar : Weaponsspecs) bar->set_value(s);

  Progress p = progress();
  const bool owned = p.owned(Gunindex) == 1;
  Buybtn->set_active(!owned);
  Selectbtn->set_active(owned);
  magstext->set_text(decimal(p.ammo(Gunindex)));
  Gunpricetext->set_text(decimal(engine::at(Gunprice, Gunindex)));
}

void MenuManager::Loadscene() {
  world().load_scene(kLevelScene);
}

void MenuManager::Play() {
  click();
  panel(kMainPanel).set_active(false);
  panel(kWeaponPanel).set_active(true);
  Weapons->set_active(true);
  engine::log_line("hello");
  engine::at(Guns, Gunindex)->set_active(true);
  Gunstatus();
}

void MenuManager::Nextveh() {
  click();
  engine::at(Guns, Gunindex)->set_active(false);
  const auto count = static_cast<std::int32_t>(Guns.size());
  Gunindex = Gunindex < count - 1 ? Gunindex + 1 : 0;
  engine::at(Guns, Gunindex)->set_active(true);
  Gunstatus();
}

void MenuManager::Previousveh() {
  click();
  engine::at(Guns, Gunindex)->set_active(false);
  const auto count = static_cast<std::int32_t>(Guns.size());
  Gunindex = Gunindex > 0 ? Gunindex - 1 : count - 1;
  engine::at(Guns, Gunindex)->set_active(true);
  Gunstatus();
}

void MenuManager::Buyweapon() {
  click();
  Progress p = progress();
  const std::int32_t coins = p.get(Key::Coins);
  const std::int32_t price = engine::at(Gunprice, Gunindex);
  if (coins < price) return;  // not enough: nothing changes and nothing is shown
  p.set(Key::Coins, saturating_add(coins, -static_cast<std::int64_t>(price)));
  p.set_owned(Gunindex, 1);
  Coinstext->set_text(decimal(p.get(Key::Coins)));
  Gunstatus();
}

void MenuManager::Selectweapon() {
  // Offered only for owned weapons (Gunstatus shows the button then), so no test here.
  click();
  progress().set(Key::Weapon, Gunindex);
}

void MenuManager::Playweapon() {
  // Moving on does not select the weapon on show: the level plays the selected one.
  click();
  panel(kWeaponPanel).set_active(false);
  panel(kLevelPanel).set_active(true);
  Weapons->set_active(false);
}

void MenuManager::PlayLevel() {
  click();
  panel(kLoadingPanel).set_active(true);
  panel(kLevelPanel).set_active(false);
  invoke(&MenuManager::Loadscene, "Loadscene", kLoadDelay);
  AdManager::_Instance->ShowInterstitial();
}

void MenuManager::SelectLevel(std::int32_t /*Levelno*/) {
  // Whichever button is pressed, the level played is the stored "Level".
  click();
  panel(kLoadingPanel).set_active(true);
  panel(kLevelPanel).set_active(false);
  AdManager::_Instance->ShowInterstitial();
  invoke(&MenuManager::Loadscene, "Loadscene", kLoadDelay);
}

void MenuManager::Rewards(std::int32_t rew) {
  // The claim starts after the request, so a request that cannot be made leaves no claim.
  AdManager::_Instance->showRewardedVideo();
  Video = true;
  Rewrd = rew;
}

}  // namespace game
