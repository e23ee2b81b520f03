#pragma once
// A level-sized collision world for the benchmarks: 256 m x 256 m of rolling terrain, 2,000
// static props standing on it and 200 upright capsules, built the same way every run.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/physics/physics_world.hpp"

namespace engine::bench {

struct LevelWorld {
  std::shared_ptr<const Heightfield> terrain;
  PhysicsWorld world;
};

// Layers in the level: terrain 0, props 10 and 11, capsules 13.
std::unique_ptr<LevelWorld> build_level_world();

struct Probe {
  glm::vec3 origin;
  glm::vec3 direction;  // unit
};

// Starts 0.5 m to 2 m above the ground, headed in any compass direction, within 10 degrees
// of level: the shape of a sight line or a camera sweep.
std::vector<Probe> ground_probes(const Heightfield& terrain, std::size_t count);

}  // namespace engine::bench
