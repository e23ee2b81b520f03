#pragma once
// Low-poly models of the animals, made of the engine's shapes: a body of
// ellipsoids, a neck pivot carrying the head with its ears, muzzle and
// antlers or tusks, four legs jointed at the hip and the knee, and a tail.
// Each breed keeps its own silhouette: the deer slender with antlers, the
// boar heavy in front with tusks, the wolf long in the muzzle and tail, the
// bear massive and round.

#include "game/content/animals.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class AnimalPose;
class AnimalLimbs;

struct BreedModel {
  AnimalPose* pose = nullptr;   // hips and neck
  AnimalLimbs* gait = nullptr;  // knees, tail and cadence; its agent is the caller's to set
};

// Builds the parts under `model` and puts the pose drivers on it; the caller
// gives both their animator.
BreedModel build_breed_model(engine::World& world, engine::SceneObject& model, const Breed& breed,
                             const engine::MaterialRef& hide);

// The same model, still, under `carcass`, with a DeathFall that tips it over
// onto its side.
void build_breed_carcass(engine::World& world, engine::SceneObject& carcass, const Breed& breed,
                         const engine::MaterialRef& hide);

}  // namespace game
