/*
 * Checks that equal geometry and settings share one baked mesh and that a change to either gives a
 * new one. Each cache test fills its own cache through get_or_bake, then uses pointer equality to
 * tell a reused mesh from a new one and bake_count to tell whether a bake ran. The key test bakes
 * nothing and compares geometry_key values alone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/nav/nav_mesh_cache.hpp"
#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using engine::NavGeometry;
using engine::NavMeshCache;

NavGeometry plane_with_box() {
  NavGeometry g = nav_test::flat_plane();
  g.obstacles.push_back(nav_test::box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}));
  return g;
}

TEST(NavMeshCache, SameGeometryReturnsTheBakedMeshWithoutBaking) {
  NavMeshCache cache;
  const engine::NavBakeResult first = cache.get_or_bake(plane_with_box());
  ASSERT_TRUE(first.mesh) << first.error;
  // A separately built but equal description, as a reloaded level would give.
  const engine::NavBakeResult again = cache.get_or_bake(plane_with_box());
  EXPECT_EQ(again.mesh, first.mesh);
  EXPECT_EQ(cache.bake_count(), 1);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.find(first.mesh->key()), first.mesh);
}

TEST(NavMeshCache, DifferentGeometryOrSettingsBakeAnew) {
  NavMeshCache cache;
  const auto base = cache.get_or_bake(plane_with_box()).mesh;
  ASSERT_TRUE(base);

  NavGeometry moved = plane_with_box();
  moved.obstacles[0].position.x += 2.0f;
  NavGeometry turned = plane_with_box();
  turned.obstacles[0].yaw = 30.0f;
  NavGeometry lifted = plane_with_box();
  // Vertex 2 belongs to both triangles, so both tilt, by only 0.5 m over the 20 m side.
  lifted.vertices[2].y = 0.5f;
  engine::NavBakeSettings wider;
  wider.agent_radius = 0.8f;

  const auto a = cache.get_or_bake(moved).mesh;
  const auto b = cache.get_or_bake(turned).mesh;
  const auto c = cache.get_or_bake(lifted).mesh;
  const auto d = cache.get_or_bake(plane_with_box(), wider).mesh;
  ASSERT_TRUE(a && b && c && d);
  for (const auto& m : {a, b, c, d}) EXPECT_NE(m, base);
  EXPECT_EQ(cache.bake_count(), 5);
  EXPECT_EQ(cache.size(), 5u);
  // Each keeps its own entry.
  EXPECT_EQ(cache.get_or_bake(moved).mesh, a);
  EXPECT_EQ(cache.bake_count(), 5);
}

TEST(NavMeshCache, HeightfieldContentIsPartOfTheKey) {
  std::vector<float> heights(9, 0.0f);
  // Captures heights by reference, so each call describes the samples as they stand at that
  // moment.
  auto terrain = [&]() {
    NavGeometry g;
    g.terrains.push_back({3, 3, 4.0f, {}, heights});
    return g;
  };
  const auto key = engine::geometry_key(terrain(), {});
  EXPECT_EQ(engine::geometry_key(terrain(), {}), key);
  heights[7] = 0.25f;
  EXPECT_NE(engine::geometry_key(terrain(), {}), key);
  // The thread count leaves the mesh as it is, so it leaves the key too.
  heights[7] = 0.0f;
  engine::NavBakeSettings threads;
  threads.bake_threads = 1;
  EXPECT_EQ(engine::geometry_key(terrain(), threads), key);
}

TEST(NavMeshCache, FailedBakesAreNotKeptAndClearForgets) {
  NavMeshCache cache;
  NavGeometry broken = plane_with_box();
  // Seven indices do not divide into triangles, so the bake refuses the geometry.
  broken.indices.push_back(0);
  EXPECT_FALSE(cache.get_or_bake(broken).mesh);
  EXPECT_FALSE(cache.get_or_bake(broken).error.empty());
  EXPECT_EQ(cache.size(), 0u);
  // Both calls ran a bake: a failure is counted but not stored, so the second call had nothing to
  // reuse.
  EXPECT_EQ(cache.bake_count(), 2);

  const auto held = cache.get_or_bake(plane_with_box()).mesh;
  ASSERT_TRUE(held);
  cache.clear();
  EXPECT_EQ(cache.find(held->key()), nullptr);
  // held keeps the old mesh alive, so a new mesh cannot reuse its address and the pointer
  // comparison below is meaningful.
  const auto rebaked = cache.get_or_bake(plane_with_box()).mesh;
  ASSERT_TRUE(rebaked);
  EXPECT_NE(rebaked, held);  // the old mesh lives on with whoever holds it
  EXPECT_EQ(rebaked->key(), held->key());
}

}  // namespace
