// The level controller's panel sequence, pause, save-life offer, end of the
// level and scene loads. Delays are seconds of scaled time, so nothing here
// comes due while the time scale is 0.

#include <charconv>

#include "game/ads/ad_manager.hpp"
#include "game/common/progress_keys.hpp"
#include "game/common/require.hpp"
#include "game/level/end_texts.hpp"
#include "game/level/game_controller.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/ui/widgets.hpp"
#include "platform/kit/player/weapon.hpp"

namespace game {
namespace {

enum Panel : int {
  kIntro = 0,
  kPlayHud = 1,
  kPausePanel = 2,
  kFailedPanel = 3,
  kCompletePanel = 4,
  kSaveLifePanel = 5,
  kLoadingPanel = 6,
  kPlayOverlay = 7,
};

void show(GameController::ObjectList& panels, Panel panel, bool on) {
  engine::at(panels, panel)->set_active(on);
}

}  // namespace

void GameController::loadingwait() {
  show(Panels, kPlayOverlay, false);
  show(Panels, kIntro, true);
  show(Panels, kLoadingPanel, false);
  invoke(&GameController::timezero, "timezero", 2.f);
}

void GameController::timezero() {
  world().clock().set_time_scale(0.f);
  Startbtn->set_active(true);
}

void GameController::StartGame() {
  world().clock().set_time_scale(1.f);
  show(Panels, kIntro, false);
  show(Panels, kPlayHud, true);
  show(Panels, kPlayOverlay, true);
  Map->set_active(true);
  plyr = world().find_with_tag("Player");
  _instance->Enemytextfield->set_text(" 0 / " + std::to_string(_instance->kill_goal()));
  invoke(&GameController::Spawnenemy, "Spawnenemy", 5.f);
  Ammoobj->set_active(true);
  engine::Transform& rig = at(playerpos, 0)->transform();
  const engine::Transform& spot = at(playerpos, randomno)->transform();
  rig.set_position(spot.position());
  rig.set_rotation(spot.rotation());
}

void GameController::Spawnenemy() {
  Enemyspawner->set_active(true);
}

void GameController::pausedelay() {
  show(Panels, kPlayHud, false);
}

void GameController::Pause() {
  engine::log_line("Done");
  world().clock().set_time_scale(0.f);
  Map->transform().set_position(Mapmovepos1->transform().position());
  show(Panels, kPausePanel, true);
  Ammoobj->set_active(false);
  show(Panels, kPlayHud, false);
}

void GameController::Resume() {
  show(Panels, kPausePanel, false);
  show(Panels, kPlayHud, true);
  Ammoobj->set_active(true);
  world().clock().set_time_scale(1.f);
  Map->transform().set_position(Mapmovepos->transform().position());
}

void GameController::SaveLife() {
  world().clock().set_time_scale(0.f);
  show(Panels, kPlayHud, false);
  show(Panels, kSaveLifePanel, true);
  show(Panels, kPlayOverlay, false);
  Ammoobj->set_active(false);
}

void GameController::WatchVideo() {
  world().clock().set_time_scale(1.f);
  videobool = true;
  AdManager::_Instance->showRewardedVideo();
}

void GameController::SkipVideo() {
  world().clock().set_time_scale(1.f);
  AdManager::_Instance->ShowInterstitial();
  show(Panels, kSaveLifePanel, false);
  invoke(&GameController::Fail, "Fail", 3.f);
}

void GameController::Fail() {
  world().clock().set_time_scale(0.f);
  Progress progress(world().store());
  const std::int32_t kills = Enemieskilled;
  const kit::Weapon& weapon = require<kit::Weapon>(*at(Weapons, Weaponselected));
  progress.set_ammo(Weaponselected, saturating_add(weapon.ammo, 2));
  show(Panels, kSaveLifePanel, false);
  show(Panels, kFailedPanel, true);
  Map->set_active(false);
  Ammoobj->set_active(false);
  pay_kills();
  at(GameOverText, 1)
      ->set_text(failure_text(kills, progress.get(Key::TotalKills), progress.get(Key::Coins)));
}

void GameController::Complete() {
  world().clock().set_time_scale(0.f);
  show(Panels, kPlayHud, false);
  Progress progress(world().store());
  const std::int32_t kills = Enemieskilled;
  const kit::Weapon& weapon = require<kit::Weapon>(*at(Weapons, Weaponselected));
  progress.set_ammo(Weaponselected, saturating_add(weapon.ammo, 5));
  show(Panels, kPlayOverlay, false);
  show(Panels, kCompletePanel, true);
  Map->set_active(false);
  Ammoobj->set_active(false);
  progress.set(Key::Level, saturating_add(progress.get(Key::Level), 1));
  pay_kills();
  at(GameOverText, 0)
      ->set_text(completion_text(kills, progress.get(Key::TotalKills), progress.get(Key::Coins)));
}

void GameController::UpdateHealth(float h) {
  // std::to_chars without a precision writes the shortest text that reads
  // back as the same float (0.5 gives "0.5", 1 gives "1").
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, h);
  std::string line = "value ";
  if (error == std::errc()) line.append(digits, end);
  engine::log_line(line);
  PlayerHealth->set_value(h);
}

std::int32_t GameController::unpaid_kills() const {
  return saturating_add(Enemieskilled, -static_cast<std::int64_t>(paid_kills_));
}

void GameController::pay_kills() {
  Progress progress(world().store());
  const std::int32_t kills = unpaid_kills();
  progress.set(Key::Coins,
               saturating_add(progress.get(Key::Coins), saturating_mul(kCoinsPerKill, kills)));
  progress.set(Key::TotalKills, saturating_add(progress.get(Key::TotalKills), kills));
  paid_kills_ = Enemieskilled;
}

void GameController::load(int build_index) {
  // Every load this controller starts runs the next scene at normal speed. The
  // load is carried out at the end of the frame; a call of this attempt still
  // pending (Complete, SaveLife, Fail) would be dropped with the scene then, so
  // it is dropped now: coming due later in this frame it would stop time again
  // and the next attempt would start frozen.
  leaving_ = true;
  cancel_all_invokes();
  world().clock().set_time_scale(1.f);
  world().load_scene(build_index);
}

void GameController::Restart() {
  load(world().current_scene());
}

// After a completion "Level" is already raised, so the reload plays the next level.
void GameController::Next() {
  load(world().current_scene());
}

void GameController::MainMenu() {
  load(world().current_scene() - 1);
}

}  // namespace game
