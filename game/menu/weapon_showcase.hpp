#pragma once
// The shop's showcase: the object `Weapons` holding one display model per entry of the
// weapon table, each spinning slowly once it is first shown. The showcase and every model
// start hidden; the shop shows one model at a time.

namespace engine {
class World;
}

namespace game {

class MenuManager;

// Sets the menu's Weapons, Guns and Gunprice from the weapon table.
void build_weapon_showcase(engine::World& world, MenuManager& menu);

}  // namespace game
