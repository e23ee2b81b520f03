/*
 * Runs the menu by switching objects on and off and writing the choices to the saved progress.
 * start brings the screen in line with the saved values; after that, buttons call the operations
 * by name, and update handles the back key and waits for a reward video. Panels are not tracked in
 * a variable of their own: the code asks which ones are active. The saved switches and the objects
 * they control are changed together, so the two stay in step.
 */
#include "game/menu/menu_manager.hpp"

#include "game/ads/ad_manager.hpp"
#include "game/common/progress_keys.hpp"
#include "game/menu/menu_support.hpp"
#include "game/menu/store_links.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

// The operation strings are what the buttons on the canvas refer to, so changing one here means
// changing it there. The description is built once, on the first call, and shared by all
// instances.
const engine::ClassInfo& MenuManager::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<MenuManager>("MenuManager")
          .field("Panels", &MenuManager::Panels)
          .field("Guns", &MenuManager::Guns)
          .field("Levels", &MenuManager::Levels)
          .field("Weapons", &MenuManager::Weapons)
          .field("Weaponsspecs", &MenuManager::Weaponsspecs)
          .field("Buybtn", &MenuManager::Buybtn)
          .field("Selectbtn", &MenuManager::Selectbtn)
          .field("Soundbtn", &MenuManager::Soundbtn)
          .field("Soundobj", &MenuManager::Soundobj)
          .field("Musicbtn", &MenuManager::Musicbtn)
          .field("Musicobj", &MenuManager::Musicobj)
          .field("videoerror", &MenuManager::videoerror)
          .field("Gunprice", &MenuManager::Gunprice)
          .field("SoundsImage", &MenuManager::SoundsImage)
          .field("Gunindex", &MenuManager::Gunindex)
          .field("Coinstext", &MenuManager::Coinstext)
          .field("Killstext", &MenuManager::Killstext)
          .field("magstext", &MenuManager::magstext)
          .field("Gunpricetext", &MenuManager::Gunpricetext)
          .field("Video", &MenuManager::Video)
          .field("Rewrd", &MenuManager::Rewrd)
          .op("Setting", &MenuManager::Setting)
          .op("Settingback", &MenuManager::Settingback)
          .op("Sound", &MenuManager::Sound)
          .op("Music", &MenuManager::Music)
          .op("ShowPrivacypolicy", &MenuManager::ShowPrivacypolicy)
          .op("AgreePrivacypolicy", &MenuManager::AgreePrivacypolicy)
          .op("DisAgreePrivacypolicy", &MenuManager::DisAgreePrivacypolicy)
          .op("Exit", &MenuManager::Exit)
          .op("Exityes", &MenuManager::Exityes)
          .op("ExitNo", &MenuManager::ExitNo)
          .op("RateUs", &MenuManager::RateUs)
          .op("More", &MenuManager::More)
          .op("Back", &MenuManager::Back)
          .op("Play", &MenuManager::Play)
          .op("Playweapon", &MenuManager::Playweapon)
          .op("Nextveh", &MenuManager::Nextveh)
          .op("Previousveh", &MenuManager::Previousveh)
          .op("Buyweapon", &MenuManager::Buyweapon)
          .op("Selectweapon", &MenuManager::Selectweapon)
          .op("PlayLevel", &MenuManager::PlayLevel)
          .op("SelectLevel", &MenuManager::SelectLevel)
          .op("Rewards", &MenuManager::Rewards)
          .build();
  return info;
}

Progress MenuManager::progress() const {
  return Progress(world().store());
}

engine::SceneObject& MenuManager::panel(int index) const {
  return *engine::at(Panels, index);
}

// Looks at the parents as well, so a panel under an inactive Canvas does not count as showing.
bool MenuManager::panel_active(int index) const {
  return panel(index).active_in_hierarchy();
}

void MenuManager::click() {
  // From its start; a source on an inactive Soundobj stays silent, which is the sound switch.
  require<engine::AudioSourceComponent>(*Soundobj).play();
}

void MenuManager::set_sound_image(std::size_t sprite_index) {
  const std::string& sprite = engine::at(SoundsImage, static_cast<std::ptrdiff_t>(sprite_index));
  require<engine::Image>(*Soundbtn).sprite = sprite;
}

// ---- Start-up and per frame --------------------------------------------------

void MenuManager::start() {
  Progress p = progress();
  // Only 0 counts as not yet agreed, so the notice returns at each start-up until
  // AgreePrivacypolicy stores 1.
  if (p.get(Key::Privacypolicy) == 0) panel(kPrivacyPanel).set_active(true);

  Coinstext->set_text(decimal(p.get(Key::Coins)));
  Killstext->set_text(decimal(p.get(Key::TotalKills)));

  Gunindex = p.selected_weapon(Guns.size());
  // Weapon 0 needs no purchase: it is marked as owned whenever it is the selected one at start-up.
  if (Gunindex == 0) p.set_owned(0, 1);

  // A saved value other than 0 or 1 matches neither branch and leaves the sprite and the object as
  // the scene has them. Music below works the same way.
  if (p.get(Key::Sound) == 1) {
    set_sound_image(0);
    Soundobj->set_active(true);
  } else if (p.get(Key::Sound) == 0) {
    set_sound_image(1);
    Soundobj->set_active(false);
  }

  const std::int32_t music = p.get(Key::Music);
  if (music == 1)
    Musicobj->set_active(true);
  else if (music == 0)
    Musicobj->set_active(false);

  // One-based numbers of the level to play and of the one after it.
  const auto label = [this](int button) -> engine::Text& {
    return require<engine::Text>(engine::at(Levels, button)->transform().child(0).scene_object());
  };
  // The saved level counts from zero: a stored 4 shows 5 here and 6 on the next button. Saturating
  // keeps the largest stored value from wrapping to a negative number.
  label(0).set_text(decimal(saturating_add(p.get(Key::Level), 1)));
  label(1).set_text(decimal(saturating_add(p.get(Key::Level), 2)));
}

void MenuManager::update() {
  if (world().input().key_down(engine::Key::Escape)) Back();
  // The outcome is polled each frame, but only while a claim is open.
  if (Video) check_claim();
}

// Settles an open claim from the saved outcome: 1 pays, 2 shows the failure notice. With Rewrd at
// 3, weapon 2 gets 5 more ammo; a number outside 0 to 5 pays nothing but still closes the claim.
void MenuManager::check_claim() {
  Progress p = progress();
  if (p.get(Key::Reward) == 1) {
    if (Rewrd == 0) {
      const std::int32_t coins = saturating_add(p.get(Key::Coins), 500);
      p.set(Key::Coins, coins);
      Coinstext->set_text(decimal(coins));
    } else if (Rewrd >= 1 && Rewrd <= 5) {
      const int weapon = Rewrd - 1;
      p.set_ammo(weapon, saturating_add(p.ammo(weapon), 5));
    }
    // Clearing the outcome and the flag together makes the claim pay once. A 1 left in the store
    // would settle the next claim before its video had ended.
    p.set(Key::Reward, 0);
    Video = false;
  } else if (p.get(Key::Reward) == 2) {
    videoerror->set_active(true);
    p.set(Key::Reward, 0);
    Video = false;
  }
  // 0 (or anything else): the video has not ended yet; test again next frame.
}

// ---- Main menu operations ------------------------------------------------------

void MenuManager::Setting() {
  click();
  // The showcase is switched separately from the weapon panel. The panel stays active under the
  // settings, which is how Settingback knows to bring the models back.
  if (panel_active(kWeaponPanel)) Weapons->set_active(false);
  panel(kSettingsPanel).set_active(true);
}

void MenuManager::Settingback() {
  click();
  panel(kSettingsPanel).set_active(false);
  if (panel_active(kWeaponPanel)) Weapons->set_active(true);
}

void MenuManager::Sound() {
  // The click comes first, so switching sound off is still heard: it plays to its end
  // although Soundobj goes inactive below, in the same frame, before any of it is mixed.
  require<engine::AudioSourceComponent>(*Soundobj).play_to_end();
  Progress p = progress();
  // The saved value decides which way to switch, and the store, the sprite and the object change
  // together. Values other than 0 and 1 are left alone.
  if (p.get(Key::Sound) == 0) {
    p.set(Key::Sound, 1);
    set_sound_image(0);
    Soundobj->set_active(true);
  } else if (p.get(Key::Sound) == 1) {
    p.set(Key::Sound, 0);
    set_sound_image(1);
    Soundobj->set_active(false);
  }
}

void MenuManager::Music() {
  click();
  Progress p = progress();
  // Read once before the branches, so the value written in the first cannot trigger the second and
  // switch the music straight back.
  const std::int32_t music = p.get(Key::Music);
  if (music == 0) {
    p.set(Key::Music, 1);
    Musicobj->set_active(true);
  } else if (music == 1) {
    p.set(Key::Music, 0);
    Musicobj->set_active(false);
  }
}

void MenuManager::ShowPrivacypolicy() {
  panel(kPrivacyPanel).set_active(true);
}

void MenuManager::AgreePrivacypolicy() {
  progress().set(Key::Privacypolicy, 1);
  panel(kPrivacyPanel).set_active(false);
}

void MenuManager::DisAgreePrivacypolicy() {
  // Nothing is written: the notice comes back at the next start-up.
  panel(kPrivacyPanel).set_active(false);
}

void MenuManager::Exit() {
  // The question is put up before the advert is requested, so it is already in place beneath. The
  // back key on the main panel takes this same path.
  panel(kExitPanel).set_active(true);
  AdManager::_Instance->ShowInterstitial();
}

void MenuManager::Exityes() {
  world().request_quit(0);
}

void MenuManager::ExitNo() {
  panel(kExitPanel).set_active(false);
}

void MenuManager::RateUs() {
  click();
  world().system<StoreLinks>().open_store_page();
}

void MenuManager::More() {
  click();
  world().system<StoreLinks>().open_developer_page();
}

void MenuManager::Back() {
  // The first panel that is showing decides, in this order; panels opened over them
  // (settings, privacy) do not.
  if (panel_active(kMainPanel)) {
    Exit();
  } else if (panel_active(kWeaponPanel)) {
    panel(kWeaponPanel).set_active(false);
    panel(kMainPanel).set_active(true);
    // Leaving the shop has to hide the models explicitly, and returning from the level panel below
    // shows them again.
    Weapons->set_active(false);
  } else if (panel_active(kLevelPanel)) {
    panel(kLevelPanel).set_active(false);
    panel(kWeaponPanel).set_active(true);
    Weapons->set_active(true);
  } else if (panel_active(kExitPanel)) {
    ExitNo();
  }
}

}  // namespace game
