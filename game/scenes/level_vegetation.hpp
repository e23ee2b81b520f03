#pragma once
// An environment's trees, rocks, clumps and drifts, scattered from its own
// seed. Every prop of a kind shares unit meshes and materials and differs only
// by its transform, so the window draws each kind in a few instanced draws.
// Trunks and rocks carry static colliders that the navigation mesh cuts out;
// clumps and drifts carry none.

#include "game/content/environments.hpp"
#include "platform/engine/physics/heightfield.hpp"

namespace engine {
class World;
class Transform;
}  // namespace engine

namespace game::level_parts {

void build_vegetation(engine::World& world, engine::Transform& root, const Environment& env,
                      const engine::Heightfield& field);

}  // namespace game::level_parts
