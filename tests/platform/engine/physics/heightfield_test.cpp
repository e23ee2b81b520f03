#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/physics/heightfield.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace engine {
namespace {

// 3 x 3 samples, 2 m apart, corner at (-2, 1, -2). The first cell is a saddle (low corners
// on one diagonal, high on the other), so the split of the cell decides its middle.
Heightfield saddle() {
  Heightfield f;
  f.width = 3;
  f.depth = 3;
  f.cell_size = 2.0f;
  f.origin = {-2, 1, -2};
  f.heights = {0, 4, 6,  //
               4, 0, 2,  //
               6, 2, 1};
  return f;
}

TEST(PhysicsHeightfield, HeightAtFollowsTheTrianglesOfTheGrid) {
  const Heightfield f = saddle();
  struct Case {
    float x, z, height;
  };
  const std::vector<Case> cases = {
      {-2, -2, 1},        // sample (0, 0)
      {0, -2, 5},         // sample (1, 0)
      {2, 2, 2},          // sample (2, 2)
      {-1, -1, 5},        // saddle middle lies on the split diagonal between the high corners
      {-1.5f, -1.5f, 3},  // quarter in, first triangle: 0 + 0.25 * 4 + 0.25 * 4
      {-0.5f, -0.5f, 3},  // three quarters in, second triangle
      {-10, -2, 1},       // off the grid: the nearest edge
      {50, 50, 2},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(f.height_at(c.x, c.z), c.height, 1e-5f) << c.x << ", " << c.z;
  }
}

TEST(PhysicsHeightfield, ValidityNeedsConsistentSizesAndFiniteNumbers) {
  EXPECT_TRUE(saddle().valid());
  auto broken = [](auto change) {
    Heightfield f = saddle();
    change(f);
    return f.valid();
  };
  EXPECT_FALSE(broken([](Heightfield& f) { f.width = 1; }));
  EXPECT_FALSE(broken([](Heightfield& f) { f.cell_size = 0; }));
  EXPECT_FALSE(broken([](Heightfield& f) { f.heights.push_back(0); }));
  EXPECT_FALSE(
      broken([](Heightfield& f) { f.heights[4] = std::numeric_limits<float>::infinity(); }));
  EXPECT_FALSE(broken([](Heightfield& f) { f.origin.y = std::nanf(""); }));
}

// The collider and height_at agree everywhere, for a terrain owned by an object that is not
// at the world origin.
TEST(PhysicsHeightfield, DownwardRaysLandOnHeightAt) {
  auto field = std::make_shared<Heightfield>();
  field->width = 9;
  field->depth = 7;
  field->cell_size = 1.5f;
  field->origin = {-6, 2, -4};
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> h(-3.0f, 5.0f);
  for (int i = 0; i < field->width * field->depth; ++i) field->heights.push_back(h(rng));

  PhysicsWorld world;
  ColliderDesc d;
  d.shape = HeightfieldShape{field};
  d.is_static = true;
  const glm::vec3 owner(100, -3, 50);
  const ColliderId terrain = world.add_collider(d, owner);
  ASSERT_TRUE(world.is_alive(terrain));

  int checked = 0;
  for (float x = -5.9f; x < 6.0f; x += 0.37f) {
    for (float z = -3.9f; z < 5.0f; z += 0.41f) {
      const auto hit =
          world.raycast_closest(owner + glm::vec3(x, 50, z), {0, -1, 0}, 100, kAllLayers);
      ASSERT_TRUE(hit) << x << ", " << z;
      EXPECT_EQ(hit->collider, terrain);
      EXPECT_NEAR(hit->point.y, owner.y + field->height_at(x, z), 1e-3f) << x << ", " << z;
      EXPECT_GT(hit->normal.y, 0.0f);
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

// A plane rising 0.5 m per metre along X.
std::shared_ptr<Heightfield> ramp() {
  auto f = std::make_shared<Heightfield>();
  f->width = 5;
  f->depth = 5;
  f->cell_size = 2.0f;
  for (int z = 0; z < 5; ++z) {
    for (int x = 0; x < 5; ++x) f->heights.push_back(0.5f * 2.0f * static_cast<float>(x));
  }
  return f;
}

TEST(PhysicsHeightfield, SlopeNormalAndContactsOnTheSurface) {
  PhysicsWorld world;
  ColliderDesc d;
  d.shape = HeightfieldShape{ramp()};
  d.is_static = true;
  const ColliderId terrain = world.add_collider(d, {0, 0, 0});

  const auto hit = world.raycast_closest({3.3f, 20, 4.1f}, {0, -1, 0}, 40, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.65f, 1e-3f);
  const glm::vec3 normal = glm::normalize(glm::vec3(-0.5f, 1, 0));
  EXPECT_NEAR(glm::length(hit->normal - normal), 0.0f, 1e-3f);

  // Overlap and sweep measure across the slope, not straight down: 0.45 m above the surface
  // is 0.40 m away from it, 0.65 m above is 0.58 m away.
  std::vector<ColliderId> found;
  world.overlap_sphere({4, 2 + 0.45f, 4}, 0.5f, kAllLayers, found);
  EXPECT_EQ(found, std::vector<ColliderId>{terrain});
  world.overlap_sphere({4, 2 + 0.65f, 4}, 0.5f, kAllLayers, found);
  EXPECT_TRUE(found.empty());

  // An upright capsule lands on its lower cap: the cap's centre sits 0.5 m above its bottom.
  const auto land = world.capsule_cast({4, 12, 4}, 0.5f, 2.0f, {0, -1, 0}, 20, kAllLayers);
  ASSERT_TRUE(land);
  EXPECT_NEAR(land->distance, 9.5f - 0.5f * std::sqrt(1.25f), 5e-3f);

  const auto fall = world.sphere_cast({4, 12, 4}, 0.5f, {0, -1, 0}, 20, kAllLayers);
  ASSERT_TRUE(fall);
  EXPECT_EQ(fall->collider, terrain);
  // The sphere stops when its centre is one radius from the plane: 0.5 x sqrt(1.25) above it.
  EXPECT_NEAR(fall->distance, 10.0f - 0.5f * std::sqrt(1.25f), 2e-3f);
}

// Bumpy ground, 32 m square, on layer 1; the same surface as a triangle mesh on layer 2.
struct Bumps {
  Bumps() {
    auto f = std::make_shared<Heightfield>();
    f->width = 33;
    f->depth = 33;
    f->cell_size = 1.0f;
    f->origin = {-16, 0, -16};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> h(-0.8f, 0.8f);
    for (int i = 0; i < 33 * 33; ++i) f->heights.push_back(h(rng));
    field = f;
    auto m = std::make_shared<TriangleMesh>();
    for (int z = 0; z < 33; ++z) {
      for (int x = 0; x < 33; ++x)
        m->vertices.push_back(f->origin + glm::vec3(x, f->sample(x, z), z));
    }
    for (std::uint32_t z = 0; z < 32; ++z) {
      for (std::uint32_t x = 0; x < 32; ++x) {
        const std::uint32_t i = z * 33 + x;
        // The grid's split: along the diagonal from (x + 1, z) to (x, z + 1).
        m->indices.insert(m->indices.end(), {i, i + 33, i + 1, i + 1, i + 33, i + 34});
      }
    }
    ColliderDesc d;
    d.is_static = true;
    d.shape = HeightfieldShape{field};
    d.layer = 1;
    terrain = world.add_collider(d, {0, 0, 0});
    d.shape = MeshShape{m};
    d.layer = 2;
    world.add_collider(d, {0, 0, 0});
  }
  std::shared_ptr<Heightfield> field;
  PhysicsWorld world;
  ColliderId terrain;
};

TEST(PhysicsHeightfield, RaysAgreeWithTheSameSurfaceAsATriangleMesh) {
  Bumps bumps;
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const glm::vec3 origin(u(rng) * 15, 1.0f + u(rng), u(rng) * 15);
    const glm::vec3 dir(u(rng), u(rng) * 0.5f - 0.1f, u(rng));
    const auto grid = bumps.world.raycast_closest(origin, dir, 30, layer_bit(1));
    const auto mesh = bumps.world.raycast_closest(origin, dir, 30, layer_bit(2));
    ASSERT_EQ(grid.has_value(), mesh.has_value()) << i;
    if (!grid) continue;
    ++hits;
    EXPECT_NEAR(grid->distance, mesh->distance, 1e-3f) << i;
    EXPECT_NEAR(glm::dot(grid->normal, mesh->normal), 1.0f, 1e-3f) << i;
  }
  EXPECT_GT(hits, 200);
}

// A sphere cast stops where the sphere first touches: just short of there nothing overlaps
// it, just past there the ground does (an independent contact test).
TEST(PhysicsHeightfield, SphereCastStopsAtFirstTouch) {
  Bumps bumps;
  PhysicsWorld& world = bumps.world;
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<ColliderId> found;
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    const float radius = i % 2 ? 0.3f : 1.0f;
    const glm::vec3 origin(u(rng) * 12, 3.0f + u(rng), u(rng) * 12);  // clear of the ground
    const glm::vec3 dir = glm::normalize(glm::vec3(u(rng), -0.3f + 0.25f * u(rng), u(rng)));
    const auto hit = world.sphere_cast(origin, radius, dir, 8, layer_bit(1));
    if (!hit) {
      world.overlap_sphere(origin + dir * 8.0f, radius, layer_bit(1), found);
      EXPECT_TRUE(found.empty()) << i;
      continue;
    }
    ++hits;
    EXPECT_EQ(hit->collider, bumps.terrain);
    world.overlap_sphere(origin + dir * (hit->distance - 0.01f), radius, layer_bit(1), found);
    EXPECT_TRUE(found.empty()) << i;
    world.overlap_sphere(origin + dir * (hit->distance + 0.02f), radius, layer_bit(1), found);
    EXPECT_FALSE(found.empty()) << i;
    // The contact point is one radius from where the sphere stopped, along the normal.
    const glm::vec3 centre = origin + dir * hit->distance;
    EXPECT_NEAR(glm::length(centre - hit->point), radius, 1e-3f) << i;
    EXPECT_NEAR(glm::length(centre - radius * hit->normal - hit->point), 0.0f, 2e-3f) << i;
  }
  EXPECT_GT(hits, 150);
}

}  // namespace
}  // namespace engine
