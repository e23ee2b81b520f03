#pragma once
// The five weapons' models, one silhouette each, built from the engine's
// shapes under a weapon object: the bolt-action rifle, the pump shotgun, the
// lever-action rifle, the scoped sniper rifle and the crossbow with its limbs,
// string and bolt. The hand's weapons and the shop's showcase use the same
// models. +Z is the muzzle's way, Y up; the grip is at the origin.

#include <cstddef>

#include <glm/vec3.hpp>

#include "platform/engine/core/scene_object.hpp"

namespace engine {
class World;
class Transform;
}  // namespace engine

namespace game {

struct WeaponModel {
  // Inactive flame at the muzzle; empty for the crossbow, which has none.
  engine::Handle<engine::SceneObject> flash;
  // The crossbow's bolt on the rail; empty for the guns.
  engine::Handle<engine::SceneObject> bolt;
  // What moves when the weapon works: the shotgun's pump, the lever, the bolt handle.
  engine::Handle<engine::SceneObject> action;
  float length = 0.f;  // metres from the butt to the muzzle
  float back = 0.f;    // metres from the grip back to the butt
};

// Builds weapon `index`'s model under `parent`, its grip `offset` from the
// parent's origin. Parts carry no colliders.
WeaponModel build_weapon_model(engine::World& world, engine::Transform& parent, std::size_t index,
                               glm::vec3 offset = glm::vec3(0.f));

}  // namespace game
