#pragma once
// The arena (build index 2): a flat proving ground for scripts and tests,
// which the menu never loads. Flat ground 200 m x 200 m at height 0 with its
// navigation mesh; the level's player rig at the origin facing +z, armed with
// the stored weapon and its ammunition; the "NPC Manager"; four inactive
// animals standing watch, "Deer" (0, 0, 20), "Wild Boar" (20, 0, 0), "Wolf"
// (-20, 0, 0) and "Brown Bear" (0, 0, -20), all facing +z; an inactive wall
// "Arena Wall" across the line from the wolf to the player; the waypoint
// groups "Arena Route" (the boar's) and "Arena Pair" (the wolf's), both from
// their first waypoint.
//
// No level controller: the player's hooks do nothing, and a blow that would
// kill the player leaves it at full health instead.

namespace engine {
class World;
}

namespace game {

void build_arena_scene(engine::World& world);

}  // namespace game
