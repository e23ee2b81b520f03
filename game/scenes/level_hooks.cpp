// The game's hooks inside the character kit, wired to the level controller.
// Each reaches the controller through its instance at the moment it runs, so
// a hook that fires after the scene went away ends there (a missing
// reference) instead of touching the old controller.

#include <vector>

#include "game/ai/ai.hpp"
#include "game/common/require.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/ammo_display.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/kill_counter.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/kit/player/character_health.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game::level_parts {
namespace {

// A shot on a collider whose own object carries the hit handler is one hit
// of that handler; the weapon's own damage handling follows.
bool hit_handler(engine::SceneObject& hit) {
  Ai_Damaged* handler = hit.get_component<Ai_Damaged>();
  if (handler == nullptr) return false;
  engine::log_line("Yes Its Working");
  handler->Get_Damage();
  return true;
}

}  // namespace

void wire_kill_reports(engine::World& world) {
  std::vector<kit::CharacterHealth*> healths;
  for (const auto& g : world.objects())
    if (g->transform().parent() == nullptr) g->get_components_in_children(healths, true);
  for (kit::CharacterHealth* h : healths) h->on_ragdoll_kill = count_kill;
}

void wire_player_hooks(engine::World& world, GameController& controller) {
  kit::PlayerState& player = require<kit::PlayerState>(*controller.playerpos.at(0));
  player.on_death = [] { GameController::_instance->failbool = true; };
  player.on_health_changed = [](float fraction) {
    GameController::_instance->UpdateHealth(fraction);
  };
  player.on_reticle_pickup = [](bool usable) {
    GameController::_instance->Pickupbutton->set_active(usable);
  };
  // The use action aimed at the dog tells it to follow or stay.
  player.on_use = [](engine::SceneObject& used) {
    if (AI* ai = used.get_component_in_parent<AI>()) ai->CommandNPC();
  };
  for (const auto& weapon : controller.Weapons) require<kit::Weapon>(*weapon).on_hit = hit_handler;
  wire_kill_reports(world);
  // The controller never writes its ammunition text: the weapon in hand does.
  auto& ammo = controller.Ammoobj->add_component<AmmoDisplay>();
  ammo.inventory = player.inventory();
  ammo.text = controller.Ammotextfield;
}

}  // namespace game::level_parts
