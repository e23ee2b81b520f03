// Navigation agents through their components: baking the scene's colliders, walking around
// a carved obstacle, the stop flag, off-mesh agents, re-enabling, and reloads that find the
// baked mesh in the cache.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/core/world.hpp"

namespace test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGround = 1.0f;  // height of the flat terrain
const glm::vec3 kStart{0.0f, kGround, -6.0f};
const glm::vec3 kGoal{0.0f, kGround, 6.0f};

std::shared_ptr<const engine::Heightfield> flat_field() {
  auto f = std::make_shared<engine::Heightfield>();
  f->width = 41;
  f->depth = 41;
  f->cell_size = 1.0f;
  f->origin = {-20.0f, 0.0f, -20.0f};
  f->heights.assign(41 * 41, kGround);
  return f;
}

// A 40 m square of flat ground with a wall from x = -8 to 8 across z = 0 between start and
// goal, so that the only ways through go round its ends.
void build_ground(engine::World& world) {
  engine::SceneObject& terrain = world.create_object("terrain");
  terrain.add_component<engine::Collider>().shape = engine::HeightfieldShape{flat_field()};
  engine::SceneObject& wall = world.create_object("wall");
  wall.transform().set_position({0.0f, kGround + 1.0f, 0.0f});
  auto& c = wall.add_component<engine::Collider>();
  c.shape = engine::BoxShape{{8.0f, 1.0f, 0.5f}};
  c.nav_role = engine::NavRole::carve;
  c.is_static = true;
}

class NavAgentTest : public ::testing::Test {
 protected:
  engine::World world{11};
  engine::NavMeshCache cache;

  void SetUp() override {
    nav().set_cache(&cache);
    engine::World::BuildScope scope(world);
    build_ground(world);
  }

  engine::NavigationSystem& nav() { return world.system<engine::NavigationSystem>(); }

  engine::NavAgent& agent_at(glm::vec3 at, const char* name = "deer") {
    engine::World::BuildScope scope(world);
    engine::SceneObject& g = world.create_object(name);
    g.transform().set_position(at);
    return g.add_component<engine::NavAgent>();
  }

  // Runs frames until `done` holds, at most `seconds` of game time; whether it held.
  template <class Done>
  bool run_until(Done done, float seconds = 30.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world.run_frame(kFrame);
    }
    return done();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
};

float flat_distance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(NavAgentTest, WalksRoundTheWallToItsDestination) {
  engine::NavAgent& agent = agent_at(kStart);
  engine::Transform& t = agent.transform();
  ASSERT_TRUE(agent.set_destination(kGoal));
  EXPECT_EQ(cache.bake_count(), 1);

  float widest = 0.0f;
  bool faced_its_way = false;
  const bool arrived = run_until([&] {
    widest = std::max(widest, std::fabs(t.position().x));
    const glm::vec3 v = agent.velocity();
    if (glm::length(v) > 2.0f && glm::dot(glm::normalize(v), t.forward()) > 0.9f)
      faced_its_way = true;
    return flat_distance(t.position(), kGoal) < 0.3f;
  });
  ASSERT_TRUE(arrived) << "stopped at " << t.position().x << ", " << t.position().z;
  frames(60);  // the last few centimetres and the halt
  EXPECT_LT(flat_distance(t.position(), kGoal), 0.2f);
  // Round an end of the wall, kept off it by the agent's radius.
  EXPECT_GT(widest, 8.0f);
  EXPECT_NEAR(t.position().y, kGround, 0.25f);
  EXPECT_TRUE(faced_its_way);
  EXPECT_FALSE(agent.has_path());
  EXPECT_FLOAT_EQ(agent.remaining_distance(), 0.0f);
}

TEST_F(NavAgentTest, StopFlagAndPauseHoldItAndItGoesOnAfter) {
  engine::NavAgent& agent = agent_at(kStart);
  engine::Transform& t = agent.transform();
  ASSERT_TRUE(agent.set_destination(kGoal));
  frames(60);
  agent.is_stopped = true;
  frames(90);  // time to brake
  const glm::vec3 held = t.position();
  frames(60);
  EXPECT_LT(glm::distance(t.position(), held), 1e-4f);
  EXPECT_TRUE(agent.destination().has_value());
  EXPECT_GT(agent.remaining_distance(), 1.0f);

  agent.is_stopped = false;
  world.clock().set_time_scale(0.0f);
  frames(60);
  EXPECT_LT(glm::distance(t.position(), held), 1e-4f);
  world.clock().set_time_scale(1.0f);
  EXPECT_TRUE(run_until([&] { return flat_distance(t.position(), kGoal) < 0.3f; }));
}

TEST_F(NavAgentTest, OffTheMeshItStaysPutUntilReenabledOnIt) {
  engine::NavAgent& agent = agent_at({100.0f, kGround, 100.0f});
  engine::Transform& t = agent.transform();
  EXPECT_FALSE(agent.on_mesh());
  EXPECT_FALSE(agent.set_destination(kGoal));
  frames(60);
  EXPECT_EQ(t.position(), glm::vec3(100.0f, kGround, 100.0f));

  // Put back near the ground and placed anew, as a spawner's start-up does.
  agent.set_enabled(false);
  EXPECT_FALSE(agent.in_crowd());
  EXPECT_EQ(nav().current_world()->agent_count(), 0u);
  t.set_position(kStart + glm::vec3(0.0f, 0.5f, 0.0f));
  agent.set_enabled(true);
  EXPECT_TRUE(agent.on_mesh());
  ASSERT_TRUE(agent.set_destination(kGoal));
  EXPECT_TRUE(run_until([&] { return flat_distance(t.position(), kGoal) < 0.3f; }));

  // Disabling drops the destination: enabled again it stands where it is.
  ASSERT_TRUE(agent.set_destination(kStart));
  agent.set_enabled(false);
  agent.set_enabled(true);
  EXPECT_FALSE(agent.destination().has_value());
  const glm::vec3 here = t.position();
  frames(60);
  EXPECT_LT(flat_distance(t.position(), here), 1e-3f);
}

TEST_F(NavAgentTest, ObjectMovedByOthersTakesTheAgentAlong) {
  engine::NavAgent& agent = agent_at(kStart);
  engine::Transform& t = agent.transform();
  ASSERT_TRUE(agent.set_destination(kGoal));
  frames(30);
  t.set_position({15.0f, kGround, -10.0f});
  frames(1);
  EXPECT_LT(flat_distance(t.position(), {15.0f, kGround, -10.0f}), 0.2f);
  EXPECT_TRUE(run_until([&] { return flat_distance(t.position(), kGoal) < 0.3f; }));

  ASSERT_TRUE(agent.warp({-15.0f, kGround, 15.0f}));
  EXPECT_LT(flat_distance(t.position(), {-15.0f, kGround, 15.0f}), 0.2f);
  EXPECT_FALSE(agent.destination().has_value());
  EXPECT_FALSE(agent.warp({300.0f, 0.0f, 0.0f}));
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkShortOfTheGoal) {
  engine::NavAgent& agent = agent_at({-15.0f, kGround, 10.0f});
  agent.stopping_distance = 4.0f;
  ASSERT_TRUE(agent.set_destination({15.0f, kGround, 10.0f}));
  EXPECT_TRUE(run_until([&] { return !agent.destination().has_value(); }));
  frames(120);
  const float x = agent.transform().position().x;
  EXPECT_NEAR(x, 11.0f, 0.3f);
}

TEST_F(NavAgentTest, GroundThatComesLaterIsBakedWhenItArrives) {
  world.find("terrain")->set_active(false);
  engine::NavAgent& agent = agent_at(kStart);
  frames(1);
  EXPECT_FALSE(agent.on_mesh());
  EXPECT_FALSE(nav().last_error().empty());

  world.find_any("terrain")->set_active(true);
  EXPECT_TRUE(agent.on_mesh());
  EXPECT_TRUE(nav().last_error().empty());
  ASSERT_TRUE(agent.set_destination(kGoal));
  EXPECT_TRUE(run_until([&] { return flat_distance(agent.transform().position(), kGoal) < 0.3f; }));
}

TEST_F(NavAgentTest, AgentArrivingWhileTheGroundChangesBackIsPlaced) {
  agent_at(kStart, "first").on_mesh();  // the world is built
  engine::SceneObject& wall = *world.find("wall");
  wall.set_active(false);
  wall.set_active(true);  // the same ground as before: the world stands
  engine::NavAgent& late = agent_at(kStart + glm::vec3(2.0f, 0.0f, 0.0f), "late");
  EXPECT_TRUE(late.on_mesh());
  EXPECT_EQ(cache.bake_count(), 1);
  EXPECT_EQ(nav().current_world()->agent_count(), 2u);
}

TEST_F(NavAgentTest, ReloadedSceneFindsItsMeshInTheCache) {
  world.scenes().add(0, "field", [](engine::World& w) {
    build_ground(w);
    engine::SceneObject& g = w.create_object("deer");
    g.transform().set_position(kStart);
    g.add_component<engine::NavAgent>();
  });
  for (int load = 0; load < 3; ++load) {
    world.load_scene_now(0);
    frames(2);
    auto* agent = world.find("deer")->get_component<engine::NavAgent>();
    ASSERT_TRUE(agent->on_mesh());
    ASSERT_TRUE(agent->set_destination(kGoal));
    frames(30);
    EXPECT_GT(flat_distance(agent->transform().position(), kStart), 0.5f);
  }
  EXPECT_EQ(cache.bake_count(), 1);
  EXPECT_EQ(nav().agent_count(), 1u);
}

TEST_F(NavAgentTest, ExplicitGroundStandsInForTheColliders) {
  // A 10 m square far from the terrain, two triangles wound clockwise from above.
  engine::NavGeometry g;
  g.vertices = {{100, 0, 100}, {100, 0, 110}, {110, 0, 110}, {110, 0, 100}};
  g.indices = {0, 1, 2, 0, 2, 3};
  nav().set_geometry(g);
  engine::NavAgent& there = agent_at({105.0f, 0.0f, 105.0f}, "there");
  engine::NavAgent& here = agent_at(kStart, "here");
  EXPECT_TRUE(there.on_mesh());
  EXPECT_FALSE(here.on_mesh());
  // A new wall changes nothing while the scene's own ground is set aside.
  engine::SceneObject& rock = world.create_object("rock");
  rock.transform().set_position({105.0f, 0.5f, 105.0f});
  {
    engine::World::BuildScope scope(world);
    auto& c = rock.add_component<engine::Collider>();
    c.shape = engine::BoxShape{glm::vec3(1.0f)};
    c.nav_role = engine::NavRole::carve;
  }
  EXPECT_TRUE(there.on_mesh());
  EXPECT_EQ(cache.bake_count(), 1);
}

// Agents at rest sit the crowd's step out and the pass after the step passes over them. A
// standing herd comes to rest; one at rest is given a height over the mesh and another starts
// to turn with its agent; a walker going by wakes some of the herd, two of it walk out of it,
// squeezing past the others, and one in the middle of the list leaves the crowd. Every object
// must stand exactly where its agent does (at its height over it) in every frame.
TEST_F(NavAgentTest, ObjectsKeepWithTheirAgentsThroughRestAndWaking) {
  std::vector<engine::NavAgent*> herd;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      herd.push_back(&agent_at({-2.0f + 1.3f * col, kGround, -12.0f + 1.3f * row}));
  engine::NavAgent& walker = agent_at({-15.0f, kGround, -14.0f}, "walker");
  const auto check_all = [&](int frame) {
    engine::NavWorld& w = *nav().current_world();
    for (engine::NavAgent* a : herd) {
      if (!a->in_crowd()) continue;
      const glm::vec3 at = w.position(a->agent_id()) + glm::vec3(0, a->base_offset, 0);
      ASSERT_EQ(a->transform().position(), at) << "frame " << frame;
    }
  };
  herd[2]->update_rotation = false;
  frames(60);  // the herd settles and comes to rest
  const std::size_t all_resting = nav().current_world()->resting_count();
  ASSERT_GT(all_resting, 6u);
  // Changed at rest: the next frame places the object anew, though its agent sits it out.
  herd[4]->base_offset = 0.5f;
  nav().current_world()->set_yaw(herd[2]->agent_id(), 180.0f);  // its agent turned about
  frames(1);
  check_all(-1);
  EXPECT_EQ(nav().current_world()->resting_count(), all_resting);
  EXPECT_NEAR(herd[2]->transform().forward().z, 1.0f, 1e-4f);  // not its object, yet
  herd[2]->update_rotation = true;
  frames(1);
  EXPECT_NEAR(herd[2]->transform().forward().z, -1.0f, 1e-4f);
  const glm::vec3 from_1 = herd[1]->transform().position();
  const glm::vec3 from_10 = herd[10]->transform().position();
  ASSERT_TRUE(walker.set_destination({15.0f, kGround, -14.0f}));
  std::size_t fewest_resting = all_resting;
  for (int frame = 0; frame < 900; ++frame) {
    if (frame == 200) {
      ASSERT_TRUE(herd[1]->set_destination({6.0f, kGround, -17.0f}));
    }
    if (frame == 250) {
      ASSERT_TRUE(herd[10]->set_destination({-8.0f, kGround, -5.0f}));
    }
    if (frame == 300) herd[6]->set_enabled(false);  // leaves the list from its middle
    world.run_frame(kFrame);
    fewest_resting = std::min(fewest_resting, nav().current_world()->resting_count());
    check_all(frame);
  }
  EXPECT_LT(fewest_resting, all_resting);
  EXPECT_GT(glm::distance(herd[1]->transform().position(), from_1), 5.0f);
  EXPECT_GT(glm::distance(herd[10]->transform().position(), from_10), 5.0f);
  EXPECT_GT(walker.transform().position().x, 10.0f);
  EXPECT_GT(nav().current_world()->resting_count(), 0u);  // at rest again
}

}  // namespace
}  // namespace test
