#pragma once
// The menu scene's one controller: its panels and labels, the privacy gate, the sound and
// music switches, the exit confirmation, the store links, the back key, the weapon shop, the
// level start and the reward claims. Every saved value goes through game::Progress; ads are
// asked of AdManager::_Instance.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {

class Progress;

// Panel indices of MenuManager::Panels.
enum MenuPanel : int {
  kMainPanel = 0,
  kWeaponPanel = 1,
  kLevelPanel = 2,
  kExitPanel = 3,
  kLoadingPanel = 4,
  kSettingsPanel = 5,
  kPrivacyPanel = 6,
  kMenuPanelCount = 7,
};

class MenuManager : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  std::vector<ObjectRef> Panels;  // by MenuPanel index
  std::vector<ObjectRef> Guns;    // display models by weapon index
  std::vector<ObjectRef> Levels;  // level buttons; child 0 of each is its label
  ObjectRef Weapons;              // the showcase that holds the models of Guns
  std::vector<engine::Handle<engine::Slider>> Weaponsspecs;
  ObjectRef Buybtn;
  ObjectRef Selectbtn;
  ObjectRef Soundbtn;  // carries an engine::Image showing the switch state
  ObjectRef Soundobj;  // active exactly while sound is on; its sound source is the click
  ObjectRef Musicbtn;  // nothing reads or changes it
  ObjectRef Musicobj;  // active exactly while music is on
  ObjectRef videoerror;
  std::vector<std::int32_t> Gunprice;    // coins, by weapon index
  std::vector<std::string> SoundsImage;  // sprite ids: 0 sound on, 1 sound off
  std::int32_t Gunindex = 0;             // weapon on show in the shop
  engine::Handle<engine::Text> Coinstext;
  engine::Handle<engine::Text> Killstext;
  engine::Handle<engine::Text> magstext;
  engine::Handle<engine::Text> Gunpricetext;
  bool Video = false;      // a reward claim waits for its outcome
  std::int32_t Rewrd = 0;  // what the claim pays: 0 coins, 1..5 ammo of weapon Rewrd - 1

  const engine::ClassInfo& class_info() const override;

  // Main menu.
  void Setting();
  void Settingback();
  void Sound();
  void Music();
  void ShowPrivacypolicy();
  void AgreePrivacypolicy();
  void DisAgreePrivacypolicy();
  void Exit();
  void Exityes();
  void ExitNo();
  void RateUs();
  void More();
  void Back();

  // Shop and level start.
  void Play();
  void Playweapon();
  void Nextveh();
  void Previousveh();
  void Buyweapon();
  void Selectweapon();
  void PlayLevel();
  void SelectLevel(std::int32_t Levelno);
  void Rewards(std::int32_t rew);

 protected:
  void start() override;
  void update() override;

 private:
  void Gunstatus();
  void Loadscene();

  void click();
  void check_claim();
  void set_sound_image(std::size_t sprite_index);
  engine::SceneObject& panel(int index) const;
  bool panel_active(int index) const;
  Progress progress() const;
};

}  // namespace game
