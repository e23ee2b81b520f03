#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/physics/heightfield.hpp"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace kit {
class PlayerState;
class Weapon;
class WeaponInventory;
}  // namespace kit

namespace game {

class GameController;

// Builds the level scene (build index 1).
void build_level_scene(engine::World& world);

// Pieces of the level scene, each built by its own level_*.cpp file.
namespace level_parts {

// The terrains of every environment, to set things on the ground whichever
// environment the controller picks: the highest of them at a point.
struct Ground {
  std::vector<std::shared_ptr<const engine::Heightfield>> fields;
  float height_at(float x, float z) const;
};

// Environment roots, their effect objects and skies, into the controller's
// parallel lists. All inactive: the controller activates one.
Ground build_environments(engine::World& world, GameController& controller);
// What fit_out_player_rig made, for the scene to arm and wire.
struct PlayerRig {
  engine::SceneObject* body = nullptr;  // the rig object itself, tagged "Player"
  kit::PlayerState* state = nullptr;
  kit::WeaponInventory* inventory = nullptr;
};
// The player's body on `rig` (an empty object placed where the player starts):
// input, movement, player state, view pivot with the main camera and its
// camera rig, and the weapon holder with every weapon of the table, owned
// weapon 0 only. `each_weapon` sees each weapon as it is made, in table order.
PlayerRig fit_out_player_rig(
    engine::World& world, engine::SceneObject& rig,
    const std::function<void(std::size_t index, kit::Weapon& weapon)>& each_weapon = {});
// Player rig with camera and weapons, friendly group, placements, ammunition
// pickups and the pickup spawner.
void build_player(engine::World& world, GameController& controller, const Ground& ground);
// The animal spawner (inactive) with the animals it releases.
void build_animals(engine::World& world, GameController& controller, const Ground& ground);
// Sets what stands on the ground (placements, the friendly group, animals,
// the pickup spawner) onto the terrain of whichever environment is shown.
void stand_on_shown_terrain(GameController& controller, const Ground& ground);
// The camera's parts: the hunter seen from behind, one dark place in each
// environment, photo mode from the pause panel, the intro's orientation
// hint. After the UI, whose panels it adds to.
void build_camera_parts(engine::World& world, GameController& controller, const Ground& ground);
// Panels, texts, buttons and touch controls.
void build_ui(engine::World& world, GameController& controller);
// The game's hooks in the character kit: the player's death, health and use
// prompt, every weapon's hit handler, the kill reports of ragdoll deaths, and
// the ammunition display.
void wire_player_hooks(engine::World& world, GameController& controller);
// Every character health in the world (inactive ones included) reports its
// ragdoll death as a kill. Copies made later carry the hook with them.
void wire_kill_reports(engine::World& world);

}  // namespace level_parts
}  // namespace game
