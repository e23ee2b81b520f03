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
#include "game/level/hit_feedback.hpp"
#include "game/level/impact_puffs.hpp"
#include "game/level/kill_counter.hpp"
#include "game/level/mini_map.hpp"
#include "game/level/scope_view.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/render/render_components.hpp"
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

// A pool of dust puffs for shots that strike anything but an animal.
ImpactPuffs& build_impact_puffs(engine::World& world) {
  engine::SceneObject& pool = world.create_object("ImpactPuffs");
  auto& puffs = pool.add_component<ImpactPuffs>();
  auto dust = engine::make_material("impact dust", {0.78f, 0.74f, 0.66f, 1.f});
  constexpr int kPuffs = 8;
  const glm::vec3 parts[] = {{0.f, 0.f, 0.f}, {0.25f, 0.1f, 0.1f}, {-0.2f, 0.15f, -0.15f}};
  for (int i = 0; i < kPuffs; ++i) {
    engine::SceneObject& puff = world.create_object("Puff", &pool.transform());
    for (const glm::vec3& at : parts) {
      engine::SceneObject& ball = world.create_object("Dust", &puff.transform());
      ball.transform().set_local_position(at);
      auto& r = ball.add_component<engine::MeshRenderer>();
      r.mesh = engine::SphereMesh{.radius = 0.3f};
      r.material = dust;
      r.cast_shadows = false;
    }
    puff.set_active(false);
  }
  return puffs;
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
  HitFeedback* feedback = controller.Panels.at(7)->get_component<HitFeedback>();
  engine::Handle<HitFeedback> shown(feedback);
  if (engine::SceneObject* eye = world.find_any("Main Camera")) {
    auto& scope = eye->add_component<ScopeView>();
    scope.Player = &player;
    scope.Overlay = world.find_any("ScopeOverlay");
    scope.Crosshair = world.find_any("Crosshair");
  }
  if (auto* map = controller.Map->get_component<MiniMap>()) {
    map->Player = controller.playerpos.at(0);
    map->Herd = controller.Enemyspawner;
    map->Pickups = controller.ammospawner;
  }
  if (feedback != nullptr) {
    feedback->Player = controller.playerpos.at(0);
    feedback->Herd = controller.Enemyspawner;
  }
  player.on_health_changed = [shown](float fraction) {
    if (HitFeedback* f = shown.get()) f->HealthChanged(fraction);
    GameController::_instance->UpdateHealth(fraction);
  };
  player.on_reticle_pickup = [](bool usable) {
    GameController::_instance->Pickupbutton->set_active(usable);
  };
  // The use action aimed at the dog tells it to follow or stay.
  player.on_use = [](engine::SceneObject& used) {
    if (AI* ai = used.get_component_in_parent<AI>()) ai->CommandNPC();
  };
  engine::Handle<ImpactPuffs> puffs(&build_impact_puffs(world));
  for (const auto& weapon : controller.Weapons) {
    auto& w = require<kit::Weapon>(*weapon);
    w.on_hit = [shown](engine::SceneObject& hit) {
      const bool animal = hit_handler(hit);
      if (animal)
        if (HitFeedback* f = shown.get()) f->AnimalHit();
      return animal;
    };
    w.on_impact = [puffs](glm::vec3 point, glm::vec3 normal, engine::SceneObject& struck) {
      if (struck.get_component<Ai_Damaged>() != nullptr) return;
      if (ImpactPuffs* p = puffs.get()) p->Spawn(point, normal);
    };
  }
  wire_kill_reports(world);
  // The controller never writes its ammunition text: the weapon in hand does.
  auto& ammo = controller.Ammoobj->add_component<AmmoDisplay>();
  ammo.inventory = player.inventory();
  ammo.text = controller.Ammotextfield;
}

}  // namespace game::level_parts
