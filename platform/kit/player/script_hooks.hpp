#pragma once
// What the headless runner's `hit PATH [N]` and `damage player HP` commands
// do, as plain functions over the world, so that the runner wraps them in its
// own command tables and the kit never includes the runner.
//
// Each returns "" when done, else one line saying why nothing was done (the
// runner reports it against the script line).

#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace kit {

// n shots (0 does nothing) of the player's weapon in hand hit the collider on `target`, now,
// through the same per-hit path as a real shot (the weapon's on_hit hook,
// then its damage handling, with all of the shot's pellets). Spends no
// ammunition and ignores the fire rate.
// A missing reference inside one hit ends that hit with one log line; the
// others still land.
std::string apply_hits(engine::World& world, engine::SceneObject& target, int n);

// The player takes hp damage through PlayerState::damage.
std::string damage_player(engine::World& world, float hp);

}  // namespace kit
