#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "platform/engine/log/log.hpp"
#include "platform/engine/nav/nav_mesh_builder.hpp"
#include "platform/engine/nav/nav_world.hpp"
#include "tests/platform/engine/nav/nav_fixtures.hpp"

namespace {

using engine::NavBakeSettings;
using engine::NavGeometry;
using engine::NavWorld;
using nav_test::bake_or_fail;

// Whether the mesh covers the ground at (x, z): the nearest mesh point lies straight above or
// below it (the mesh floats up to a cell height over the surface).
bool walkable(const NavWorld& world, float x, float y, float z) {
  const auto p = world.sample_position(glm::vec3(x, y, z), 1.0f);
  return p && std::hypot(p->x - x, p->z - z) < 0.05f;
}

TEST(NavBake, FlatPlaneWithBoxCarvesFootprintAndAgentRadius) {
  NavGeometry g = nav_test::flat_plane();
  g.obstacles.push_back(nav_test::box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}));
  const auto mesh = bake_or_fail(g);
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->polygon_count(), 0);
  EXPECT_GT(mesh->tile_count(), 0);
  const NavWorld world(mesh);

  struct Case {
    float x, z;
    bool on;
  };
  // The box spans x in [-1, 1], z in [-3, 3]; the radius (0.5 m) and up to a cell of
  // rounding are taken off around it.
  const Case cases[] = {
      {0.0f, 0.0f, false},  {1.0f, 0.0f, false}, {0.0f, 3.0f, false},
      {-1.1f, 2.9f, false}, {2.5f, 0.0f, true},  {-2.5f, 0.0f, true},
      {0.0f, 4.5f, true},   {0.0f, -4.5f, true}, {8.0f, 8.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walkable(world, c.x, 0.0f, c.z), c.on) << "at (" << c.x << ", " << c.z << ")";
  }
}

TEST(NavBake, BoxYawTurnsPlusZTowardPlusX) {
  struct Case {
    float yaw;
    glm::vec2 blocked, open;
  };
  // A 1 m x 8 m box, long along its local Z.
  const Case cases[] = {
      {0.0f, {0.0f, 3.0f}, {3.0f, 0.0f}},
      {90.0f, {3.0f, 0.0f}, {0.0f, 3.0f}},
      {45.0f, {2.0f, 2.0f}, {-2.0f, 2.0f}},
      {-45.0f, {-2.0f, 2.0f}, {2.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    NavGeometry g = nav_test::flat_plane();
    g.obstacles.push_back(nav_test::box({0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 4.0f}, c.yaw));
    const auto mesh = bake_or_fail(g);
    ASSERT_TRUE(mesh);
    const NavWorld world(mesh);
    EXPECT_FALSE(walkable(world, c.blocked.x, 0.0f, c.blocked.y)) << "yaw " << c.yaw;
    EXPECT_TRUE(walkable(world, c.open.x, 0.0f, c.open.y)) << "yaw " << c.yaw;
  }
}

TEST(NavBake, CylinderCarvesItsRadiusPlusAgentRadius) {
  NavGeometry g = nav_test::flat_plane();
  g.obstacles.push_back(nav_test::cylinder({5.0f, 1.0f, 5.0f}, 1.0f, 1.0f));
  const auto mesh = bake_or_fail(g);
  ASSERT_TRUE(mesh);
  const NavWorld world(mesh);
  EXPECT_FALSE(walkable(world, 5.0f, 0.0f, 5.0f));
  EXPECT_FALSE(walkable(world, 5.0f, 0.0f, 6.2f));
  EXPECT_FALSE(walkable(world, 3.8f, 0.0f, 5.0f));
  EXPECT_TRUE(walkable(world, 5.0f, 0.0f, 7.8f));
  EXPECT_TRUE(walkable(world, 2.2f, 0.0f, 5.0f));
}

TEST(NavBake, RaisedObstacleBlocksOnlyFloorsWithinAgentHeight) {
  struct Case {
    float bottom;  // m above the ground
    bool ground_walkable;
  };
  const Case cases[] = {{0.0f, false}, {1.0f, false}, {1.7f, false}, {2.5f, true}};
  for (const Case& c : cases) {
    NavGeometry g = nav_test::flat_plane();
    g.obstacles.push_back(nav_test::box({0.0f, c.bottom + 0.5f, 0.0f}, {2.0f, 0.5f, 2.0f}));
    const auto mesh = bake_or_fail(g);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(walkable(NavWorld(mesh), 0.0f, 0.0f, 0.0f), c.ground_walkable)
        << "bottom " << c.bottom;
  }
}

// A 20 m x 20 m terrain sampled every 0.5 m, its first sample at (-3, 2, 4): a rolling hill
// (1.5 m high, slopes up to 24 degrees) west of x = 7 and a 5 m cliff up to a plateau east
// of it.
struct Terrain {
  static constexpr glm::vec3 origin{-3.0f, 2.0f, 4.0f};
  std::vector<float> heights;
  NavGeometry geometry;
  static float hill(float x, float z) {
    return 1.5f * std::sin((x - origin.x) * 0.3f) * std::cos((z - origin.z) * 0.25f);
  }
  // World height of the surface.
  static float ground(float x, float z) { return origin.y + (x < 7.0f ? hill(x, z) : 5.0f); }
  Terrain() {
    const int n = 41;
    heights.resize(n * n);
    for (int z = 0; z < n; ++z) {
      for (int x = 0; x < n; ++x) {
        const float wx = origin.x + x * 0.5f, wz = origin.z + z * 0.5f;
        heights[z * n + x] = ground(wx, wz) - origin.y;
      }
    }
    engine::NavHeightfield t;
    t.width = n;
    t.depth = n;
    t.cell_size = 0.5f;
    t.origin = origin;
    t.heights = heights;
    geometry.terrains.push_back(t);
  }
};

TEST(NavBake, HeightfieldMeshFollowsTheSurfaceAndDropsCliffs) {
  const Terrain terrain;
  const auto mesh = bake_or_fail(terrain.geometry);
  ASSERT_TRUE(mesh);
  const NavWorld world(mesh);
  float worst = 0.0f, sum = 0.0f;
  int count = 0;
  // Two metres in from the grid's edges, which the ledge filter and erosion take off.
  for (float x = -1.0f; x < 5.2f; x += 0.5f) {
    for (float z = 6.0f; z < 22.2f; z += 0.5f) {
      const auto p = world.sample_position(glm::vec3(x, Terrain::ground(x, z) + 0.5f, z), 1.0f);
      ASSERT_TRUE(p) << x << ", " << z;
      ASSERT_LT(std::hypot(p->x - x, p->z - z), 0.05f) << x << ", " << z;
      const float error = p->y - Terrain::ground(x, z);
      worst = std::max(worst, std::fabs(error));
      sum += error;
      ++count;
    }
  }
  // Voxel heights round up, so the mesh rides a little above the ground, never far.
  EXPECT_LT(sum / count, 0.2f);
  EXPECT_GT(sum / count, -0.05f);
  EXPECT_LT(worst, 0.5f);

  const auto plateau = world.sample_position(glm::vec3(12.0f, 7.5f, 14.0f), 1.0f);
  ASSERT_TRUE(plateau);
  EXPECT_NEAR(plateau->y, 7.0f, 0.2f);
  // The cliff face (an 84 degree slope) carries no mesh.
  EXPECT_FALSE(walkable(world, 6.9f, 4.5f, 14.0f));
}

TEST(NavBake, EverythingCarvedGivesAnEmptyMesh) {
  NavGeometry g = nav_test::flat_plane(4.0f);
  g.obstacles.push_back(nav_test::box({0.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 3.0f}));
  const auto mesh = bake_or_fail(g);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->polygon_count(), 0);
  NavWorld world(mesh);
  EXPECT_FALSE(world.on_mesh(world.add_agent(glm::vec3(0.0f))));
}

TEST(NavBake, BadInputIsRefusedWithAClearMessage) {
  const std::vector<float> three = {0.0f, 0.0f, 0.0f};
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavBakeSettings settings;
    const char* message;
  };
  std::vector<Case> cases;
  auto add = [&](const char* name, auto edit_geometry, auto edit_settings, const char* message) {
    Case c{name, nav_test::flat_plane(), {}, message};
    edit_geometry(c.geometry);
    edit_settings(c.settings);
    cases.push_back(std::move(c));
  };
  auto same_g = [](NavGeometry&) {};
  auto same_s = [](NavBakeSettings&) {};
  add(
      "heights",
      [&](NavGeometry& g) {
        g.terrains.push_back({2, 2, 1.0f, {}, three});
      },
      same_s, "3 heights for 2 x 2 samples");
  add(
      "index", [](NavGeometry& g) { g.indices[4] = 9; }, same_s, "triangle index 9");
  add(
      "count", [](NavGeometry& g) { g.indices.pop_back(); }, same_s, "not a multiple of 3");
  add(
      "vertex", [](NavGeometry& g) { g.vertices[1].y = NAN; }, same_s, "vertex is not finite");
  add(
      "obstacle",
      [](NavGeometry& g) {
        g.obstacles.push_back(nav_test::box({}, {1.0f, -1.0f, 1.0f}));
      },
      same_s, "obstacle 0: half extents");
  add(
      "empty", [](NavGeometry& g) { g = NavGeometry{}; }, same_s, "no walkable geometry");
  add(
      "slope", same_g, [](NavBakeSettings& s) { s.agent_max_slope = 95.0f; }, "agent_max_slope");
  add(
      "cell", same_g, [](NavBakeSettings& s) { s.cell_size = 0.0f; }, "cell_size");
  add(
      "detail", same_g, [](NavBakeSettings& s) { s.detail_sample_distance = 0.0f; },
      "detail_sample_distance");
  add(
      "threads", same_g, [](NavBakeSettings& s) { s.bake_threads = 0; }, "bake_threads");
  add(
      "huge",
      [](NavGeometry& g) {
        g.vertices[2] = {1.0e6f, 0.0f, 1.0e6f};
      },
      same_s, "more than 16384");

  engine::debug_log().set_capture(true);
  for (const Case& c : cases) {
    engine::debug_log().clear_capture();
    const engine::NavBakeResult r = engine::NavMeshBuilder::bake(c.geometry, c.settings);
    EXPECT_FALSE(r.mesh) << c.name;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    ASSERT_EQ(engine::debug_log().captured().size(), 1u) << c.name;
    EXPECT_EQ(engine::debug_log().captured()[0], r.error);
  }
  engine::debug_log().set_capture(false);
}

TEST(NavBake, ThreadCountDoesNotChangeTheMesh) {
  NavGeometry g = nav_test::flat_plane(60.0f);
  for (int i = 0; i < 12; ++i) {
    g.obstacles.push_back(
        nav_test::box({-25.0f + 4.5f * i, 1.0f, 3.0f * (i % 4)}, {1.0f, 1.0f, 0.6f}, 17.0f * i));
  }
  NavBakeSettings one;
  one.bake_threads = 1;
  NavBakeSettings four;
  four.bake_threads = 4;
  const auto a = bake_or_fail(g, one);
  const auto b = bake_or_fail(g, four);
  ASSERT_TRUE(a && b);
  EXPECT_GT(a->tile_count(), 4);
  EXPECT_EQ(a->key(), b->key());
  const dtNavMesh& ma = *a->raw();
  const dtNavMesh& mb = *b->raw();
  ASSERT_EQ(ma.getMaxTiles(), mb.getMaxTiles());
  for (int i = 0; i < ma.getMaxTiles(); ++i) {
    const dtMeshTile* ta = ma.getTile(i);
    const dtMeshTile* tb = mb.getTile(i);
    ASSERT_EQ(ta->dataSize, tb->dataSize) << "tile " << i;
    // An unused tile slot has no data at all (a null pointer, which memcmp must not get).
    if (ta->dataSize == 0) continue;
    // Tile data embeds no pointers or times: equal input, equal bytes.
    EXPECT_EQ(std::memcmp(ta->data, tb->data, static_cast<std::size_t>(ta->dataSize)), 0)
        << "tile " << i;
  }
}

}  // namespace
