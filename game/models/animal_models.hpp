#pragma once
// Low-poly bodies of the level's animals, one shape per breed, built from the
// engine's shapes: the deer slender with a long neck, ears and antlers; the
// boar heavy in front with tusks; the wolf with a long muzzle and tail; the
// bear massive and round. Each leg hangs from a hip joint with a knee below
// it, and the head from a neck joint, so the gait can swing them. +Z is the
// animal's front, Y up, the feet at y = 0.

#include <array>
#include <cstddef>

#include "game/content/animals.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {
class World;
class Transform;
}  // namespace engine

namespace game {

struct AnimalModel {
  engine::Handle<engine::SceneObject> root;  // holds every part
  std::array<engine::Handle<engine::SceneObject>, 4>
      hips;  // front left, front right, hind left, hind right
  std::array<engine::Handle<engine::SceneObject>, 4> knees;
  engine::Handle<engine::SceneObject> neck;
  // The same animal in two parts (body and head), for far off: inactive as built.
  engine::Handle<engine::SceneObject> far;
};

// `breed_index` is the breed's place in kAnimals (deer, boar, wolf, bear).
AnimalModel build_animal_model(engine::World& world, engine::Transform& parent,
                               std::size_t breed_index, const engine::MaterialRef& hide);

}  // namespace game
