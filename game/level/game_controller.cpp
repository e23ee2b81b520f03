#include "game/level/game_controller.hpp"

#include "game/ads/ad_manager.hpp"
#include "game/common/progress_keys.hpp"
#include "game/common/require.hpp"
#include "game/level/items_spawner.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/engine/ui/widgets.hpp"
#include "platform/kit/player/weapon.hpp"

namespace game {

engine::Handle<GameController> GameController::_instance;

GameController::~GameController() {
  // A handle must not outlive the world it names: tests and the headless
  // runner build many worlds in one process.
  if (registered() && _instance.world() == &world() && _instance.id() == id()) _instance.reset();
}

const engine::ClassInfo& GameController::class_info() const {
  using G = GameController;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<G>("GameController")
                                            .static_field("_instance", &G::_instance)
                                            .field("Panels", &G::Panels)
                                            .field("Weapons", &G::Weapons)
                                            .field("Ammo", &G::Ammo)
                                            .field("friendliespos", &G::friendliespos)
                                            .field("playerpos", &G::playerpos)
                                            .field("Environments", &G::Environments)
                                            .field("EnvironmentEffect", &G::EnvironmentEffect)
                                            .field("EnvironmentSkybox", &G::EnvironmentSkybox)
                                            .field("Enemyspawner", &G::Enemyspawner)
                                            .field("ammospawner", &G::ammospawner)
                                            .field("Pickupbutton", &G::Pickupbutton)
                                            .field("Map", &G::Map)
                                            .field("Mapmovepos", &G::Mapmovepos)
                                            .field("Mapmovepos1", &G::Mapmovepos1)
                                            .field("videoerror", &G::videoerror)
                                            .field("Startbtn", &G::Startbtn)
                                            .field("PlayerHealth", &G::PlayerHealth)
                                            .field("Enemytextfield", &G::Enemytextfield)
                                            .field("Ammoobj", &G::Ammoobj)
                                            .field("Ammotextfield", &G::Ammotextfield)
                                            .field("ObjectiveText", &G::ObjectiveText)
                                            .field("GameOverText", &G::GameOverText)
                                            .field("Enemieskilled", &G::Enemieskilled)
                                            .field("Weaponselected", &G::Weaponselected)
                                            .field("levelselected", &G::levelselected)
                                            .field("fade", &G::fade)
                                            .field("failbool", &G::failbool)
                                            .op("StartGame", &G::StartGame)
                                            .op("Pause", &G::Pause)
                                            .op("Resume", &G::Resume)
                                            .op("Restart", &G::Restart)
                                            .op("Next", &G::Next)
                                            .op("MainMenu", &G::MainMenu)
                                            .op("WatchVideo", &G::WatchVideo)
                                            .op("SkipVideo", &G::SkipVideo)
                                            .op("SaveLife", &G::SaveLife)
                                            .op("Fail", &G::Fail)
                                            .op("Complete", &G::Complete)
                                            .op("UpdateHealth", &G::UpdateHealth)
                                            .op("loadingwait", &G::loadingwait)
                                            .op("timezero", &G::timezero)
                                            .op("Spawnenemy", &G::Spawnenemy)
                                            .op("pausedelay", &G::pausedelay)
                                            .build();
  return info;
}

// Start-up. Each step may end the operation on a missing reference or a short
// list; the steps before it stay done.
void GameController::start() {
  _instance = this;
  randomno = world().random().range_int(0, static_cast<int>(playerpos.size()));
  pick_environment();

  engine::Transform& group = at(friendliespos, 0)->transform();
  const engine::Transform& group_spot = at(friendliespos, randomno)->transform();
  group.set_position(group_spot.position());
  group.set_rotation(group_spot.rotation());

  Progress progress(world().store());
  levelselected = progress.get(Key::Level);
  Weaponselected = progress.selected_weapon(Weapons.size());
  arm_selected_weapon();

  require<ItemsSpawner>(*ammospawner).NPCTemplate = at(Ammo, Weaponselected);
  invoke(&GameController::loadingwait, "loadingwait", 0.f);

  Enemieskilled = progress.get(Key::Enemykilled);
  progress.set(Key::Enemykilled, 0);
}

void GameController::pick_environment() {
  const int count = static_cast<int>(Environments.size());
  // An empty list leaves nothing to draw from: end here, as a short list would.
  if (count == 0) throw engine::MissingReference("Environments is empty");
  Progress progress(world().store());
  const std::int32_t previous = progress.get(Key::PreviousEnvironment);
  int chosen = 0;
  // With one environment there is no other to draw, and drawing until the
  // result differs from the previous one would never end.
  if (count > 1) {
    do {
      chosen = world().random().range_int(0, count);
    } while (chosen == previous);
  }
  at(Environments, chosen)->set_active(true);
  at(EnvironmentEffect, chosen)->set_active(true);
  world().system<engine::RenderState>().skybox = at(EnvironmentSkybox, chosen);
  progress.set(Key::PreviousEnvironment, chosen);
}

void GameController::arm_selected_weapon() {
  kit::Weapon& first = require<kit::Weapon>(*at(Weapons, 0));
  if (first.owned) first.owned = false;
  kit::Weapon& selected = require<kit::Weapon>(*at(Weapons, Weaponselected));
  selected.owned = true;
  selected.ammo = Progress(world().store()).ammo(Weaponselected);
}

// Per-frame checks, also while the time scale is 0, in this order.
void GameController::update() {
  // A load asked for by a button in this frame ends the attempt: nothing of it may
  // stop time again (a pause released in the same frame) before the load.
  if (leaving_) return;
  if (world().input().touch().button_up("Pause")) Pause();

  // Reached or passed: two kills in one frame (the dog's and the player's, or one
  // shot through two animals) step over the goal, and an equality test would then
  // leave the level with no way to end.
  if (Enemieskilled >= kill_goal() && !compbool) {
    AdManager::_Instance->ShowInterstitial();
    invoke(&GameController::Complete, "Complete", 3.f);
    compbool = true;
  }

  if (failbool && !failauth) {
    invoke(&GameController::SaveLife, "SaveLife", 2.f);
    failauth = true;
    failbool = false;
  }

  if (videobool) {
    Progress progress(world().store());
    const std::int32_t reward = progress.get(Key::Reward);
    if (reward == 1) {
      // The reload happens at the end of the frame, so the carried kills
      // written after the request are what the next attempt reads. Kills that
      // a Complete or Fail of this attempt has paid are not carried again.
      load(world().current_scene());
      progress.set(Key::Enemykilled, unpaid_kills());
      progress.set(Key::Reward, 0);
      videobool = false;
    } else if (reward == 2) {
      videoerror->set_active(true);
      progress.set(Key::Reward, 0);
      videobool = false;
    }
  }
}

}  // namespace game
