#pragma once
// The level controller: runs one level attempt from the end of loading to its
// win or loss. At start-up it picks an environment other than the previous
// one, places the friendly group, arms the selected weapon with its saved
// ammunition and feeds the pickup spawner; then it walks the player through a
// chain of scheduled panels, starts the animals, watches the kill goal and the
// player's death each frame, offers one rewarded video after a death, and pays
// coins and totals into the saved store at the end.
//
// Panels by index: 0 intro, 1 play HUD, 2 pause, 3 level failed,
// 4 level complete, 5 save-life offer, 6 loading, 7 play overlay.

#include <cstdint>
#include <vector>

#include "game/common/counter_math.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class GameController final : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  // The controller of the current level scene, set at its start-up. Kill
  // accounting and the kit's hooks reach the controller through it; a handle,
  // so a reach after the scene went away ends the operation instead of
  // touching freed memory.
  static engine::Handle<GameController> _instance;

  ObjectList Panels;             // by the index table above; at least 8
  ObjectList Weapons;            // by weapon index; each carries kit::Weapon
  ObjectList Ammo;               // ammunition pickup templates by weapon index
  ObjectList friendliespos;      // entry 0 is the group placed; every entry is a placement
  ObjectList playerpos;          // entry 0 is the player rig placed; every entry is a placement
  ObjectList Environments;       // inactive roots, one activated per level
  ObjectList EnvironmentEffect;  // parallel to Environments
  std::vector<engine::MaterialRef> EnvironmentSkybox;  // parallel to Environments
  ObjectRef Enemyspawner;                              // activating it starts the level's animals
  ObjectRef ammospawner;                               // carries ItemsSpawner
  ObjectRef Pickupbutton;
  ObjectRef Map;
  ObjectRef Mapmovepos;   // map anchor while playing
  ObjectRef Mapmovepos1;  // map anchor while paused
  ObjectRef videoerror;
  ObjectRef Startbtn;
  engine::Handle<engine::Slider> PlayerHealth;  // fraction 0..1
  engine::Handle<engine::Text> Enemytextfield;  // kill counter
  ObjectRef Ammoobj;                            // visible only while playing
  engine::Handle<engine::Text> Ammotextfield;   // written by the display, never by the controller
  engine::Handle<engine::Text> ObjectiveText;   // set up in the scene, never written here
  std::vector<engine::Handle<engine::Text>> GameOverText;  // 0 completion, 1 failure
  std::int32_t Enemieskilled = 0;
  std::int32_t Weaponselected = 0;
  std::int32_t levelselected = 0;
  engine::Handle<engine::Component> fade;  // the kit's level fade; set up, never used here
  bool failbool = false;                   // raised by the player's death hook

  ~GameController() override;

  const engine::ClassInfo& class_info() const override;

  // Buttons of the panels.
  void StartGame();
  void Pause();
  void Resume();
  void Restart();
  void Next();
  void MainMenu();
  void WatchVideo();
  void SkipVideo();
  // Normally reached through scheduled calls.
  void SaveLife();
  void Fail();
  void Complete();
  // The player's health hook: current over starting hit points.
  void UpdateHealth(float h);

  // Reached by name through scheduled calls.
  void loadingwait();
  void timezero();
  void Spawnenemy();
  void pausedelay();

  std::int32_t kill_goal() const { return saturating_add(levelselected, 1); }

 protected:
  void start() override;
  void update() override;

 private:
  void pick_environment();
  void arm_selected_weapon();
  void load(int build_index);
  // Kills of this attempt that no end of it has paid yet: what an end pays and
  // what a granted video carries into the next attempt, so each kill is paid once.
  std::int32_t unpaid_kills() const;
  // Pays the unpaid kills into "Coins" and "TotalKills".
  void pay_kills();

  bool compbool = false;         // completion has been scheduled
  ObjectRef plyr;                // the object tagged "Player", looked up when play starts
  std::int32_t randomno = 0;     // placement drawn at start-up, shared by group and player
  bool videobool = false;        // waiting for a rewarded video this controller asked for
  bool failauth = false;         // the save-life offer was made in this attempt
  std::int32_t paid_kills_ = 0;  // of Enemieskilled, what Fail or Complete has paid already
  bool leaving_ = false;         // this controller asked for a scene load; it ends this frame
};

}  // namespace game
