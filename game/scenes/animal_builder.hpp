#pragma once
// The one place that makes an animal: its drawn model on a child that the
// animation state machine and the pose driver move, the collider the shots
// hit, the hit handler with its carcass, the kit's character health and
// attack component, the navigation agent and the agent behaviour `AI`, tuned
// from its breed. The level and the arena both build their animals here.

#include <string>

#include "game/content/animals.hpp"

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class AI;

enum class AnimalRole {
  prey,       // hostile: the player's hits count down its hit handler, its death is a kill
  companion,  // the player's dog: follows or stays at the use command; its death is no kill
};

// An active animal (the caller deactivates it or its parent to hold it back),
// standing watch where it is placed (prey) or following the player (companion)
// until the caller sets otherwise.
engine::SceneObject& build_animal(engine::World& world, engine::Transform* parent,
                                  const Breed& breed, const std::string& name,
                                  AnimalRole role = AnimalRole::prey);

}  // namespace game
