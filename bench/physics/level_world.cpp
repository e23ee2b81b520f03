/*
 * Builds a collision scene and a list of rays to query it with, both from fixed seeds so that runs
 * can be compared. The heightfield comes first, because props, capsules and probes all take their
 * height from it. The ground collider and the level share that one heightfield, and ground_probes
 * is given it again later, so rays start relative to the same surface.
 */
#include "bench/physics/level_world.hpp"

#include <cmath>
#include <random>

namespace engine::bench {
namespace {

constexpr int kSamples = 257;  // 256 cells of 1 m
constexpr int kProps = 2000;
constexpr int kCapsules = 200;

std::shared_ptr<Heightfield> rolling_terrain() {
  auto f = std::make_shared<Heightfield>();
  f->width = kSamples;
  f->depth = kSamples;
  f->cell_size = 1.0f;
  f->origin = {-128.0f, 0.0f, -128.0f};
  f->heights.reserve(kSamples * kSamples);
  for (int z = 0; z < kSamples; ++z) {
    for (int x = 0; x < kSamples; ++x) {
      const float fx = static_cast<float>(x);
      const float fz = static_cast<float>(z);
      // x runs fastest, so sample (x, z) lands at z * 257 + x. The three waves add up to at most
      // 5.9 m either way.
      f->heights.push_back(4.0f * std::sin(fx * 0.05f) * std::cos(fz * 0.04f) +
                           1.5f * std::sin(fx * 0.21f + fz * 0.17f) +
                           0.4f * std::cos(fx * 0.9f - fz * 0.7f));
    }
  }
  return f;
}

}  // namespace

std::unique_ptr<LevelWorld> build_level_world() {
  auto level = std::make_unique<LevelWorld>();
  auto terrain = rolling_terrain();
  level->terrain = terrain;
  PhysicsWorld& world = level->world;

  ColliderDesc ground;
  ground.shape = HeightfieldShape{terrain};
  ground.is_static = true;
  ground.material = "Ground";
  world.add_collider(ground, {0, 0, 0});

  // All placement draws come from this one generator in sequence, so an extra draw anywhere
  // changes everything placed after it.
  std::mt19937 rng(2024);
  // Keeps centres 4 m inside the terrain's edge at 128 m.
  std::uniform_real_distribution<float> spot(-124.0f, 124.0f);
  std::uniform_real_distribution<float> size(0.3f, 3.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 6.2831853f);
  for (int i = 0; i < kProps; ++i) {
    const float x = spot(rng);
    const float z = spot(rng);
    ColliderDesc prop;
    prop.is_static = true;
    prop.layer = i % 2 ? 10 : 11;
    // Props get 1 to 2000 and capsules 10000 to 10199, so the two ranges stay apart.
    prop.user_data = static_cast<std::uint64_t>(i + 1);
    float half_height;
    switch (i % 3) {
      case 0: {
        const glm::vec3 half(size(rng) * 0.5f, size(rng) * 0.5f, size(rng) * 0.5f);
        prop.shape = BoxShape{half};
        half_height = half.y;
        break;
      }
      case 1: {
        const float height = size(rng) * 2.0f;
        prop.shape = CylinderShape{size(rng) * 0.3f, height};
        half_height = 0.5f * height;
        break;
      }
      default: {
        const float radius = size(rng) * 0.5f;
        prop.shape = SphereShape{radius};
        half_height = radius;
        break;
      }
    }
    // Shapes are placed by their centre, so half the height lifts the base to the ground: a size
    // draw of 2 makes a cylinder 4 m tall, centred 2 m up.
    const glm::vec3 at(x, terrain->height_at(x, z) + half_height, z);
    world.add_collider(prop, at, glm::angleAxis(yaw(rng), glm::vec3(0, 1, 0)));
  }
  for (int i = 0; i < kCapsules; ++i) {
    const float x = spot(rng);
    const float z = spot(rng);
    ColliderDesc body;
    body.shape = CapsuleShape{0.4f, 1.8f};
    body.layer = 13;
    body.user_data = static_cast<std::uint64_t>(10000 + i);
    world.add_collider(body, {x, terrain->height_at(x, z) + 0.9f, z});
  }
  // What the first frame does: settles the broadphase after the bulk of inserts.
  std::vector<TriggerEvent> events;
  world.step_triggers(events);
  return level;
}

std::vector<Probe> ground_probes(const Heightfield& terrain, std::size_t count) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> spot(-120.0f, 120.0f);
  std::uniform_real_distribution<float> lift(0.5f, 2.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 6.2831853f);
  std::uniform_real_distribution<float> pitch(-0.1745f, 0.1745f);
  std::vector<Probe> probes;
  probes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float x = spot(rng);
    const float z = spot(rng);
    const float a = yaw(rng);
    const float p = pitch(rng);
    // Yaw turns about the y axis and pitch tilts up or down; the squares sum to 1, so no
    // normalizing is needed. Both at zero give (0, 0, 1).
    probes.push_back({{x, terrain.height_at(x, z) + lift(rng), z},
                      {std::cos(p) * std::sin(a), std::sin(p), std::cos(p) * std::cos(a)}});
  }
  return probes;
}

}  // namespace engine::bench
