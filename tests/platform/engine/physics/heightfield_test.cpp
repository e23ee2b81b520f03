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

  const auto fall = world.sphere_cast({4, 12, 4}, 0.5f, {0, -1, 0}, 20, kAllLayers);
  ASSERT_TRUE(fall);
  EXPECT_EQ(fall->collider, terrain);
  // The sphere stops when its centre is one radius from the plane: 0.5 x sqrt(1.25) above it.
  EXPECT_NEAR(fall->distance, 10.0f - 0.5f * std::sqrt(1.25f), 2e-3f);
}

}  // namespace
}  // namespace engine
