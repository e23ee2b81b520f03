#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/physics/physics_world.hpp"
#include "tests/platform/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::box;
using testing::sphere;

constexpr float kTol = 2e-3f;

TEST(PhysicsCasts, SphereCastTravelsUntilItTouchesABoxFace) {
  PhysicsWorld world;
  const ColliderId wall = world.add_collider(box({1, 1, 1}), {0, 0, 5});  // faces z = 4 and 6
  struct Case {
    glm::vec3 origin;
    glm::vec3 direction;
    float radius;
    std::optional<float> distance;  // nullopt: a miss
    glm::vec3 normal{0.0f};
  };
  const float slant = std::sqrt(1.0f + 0.1f * 0.1f);  // length of (0, 0.1, 1)
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 1}, 0.5f, 3.5f, {0, 0, -1}},
      {{0.5f, 0.3f, 0}, {0, 0, 2}, 0.5f, 3.5f, {0, 0, -1}},  // off-centre, unnormalised
      {{0, 0, 0}, {0, 0, 1}, 1.5f, 2.5f, {0, 0, -1}},
      {{0, 0, 0}, {0, 0.1f, 1}, 0.5f, 3.5f * slant, {0, 0, -1}},
      {{0, 0, 10}, {0, 0, -1}, 0.5f, 3.5f, {0, 0, 1}},
      {{0, -4, 5}, {0, 1, 0}, 0.25f, 2.75f, {0, -1, 0}},
      {{2, 0, 0}, {0, 0, 1}, 0.5f, std::nullopt},  // passes beside it
      {{0, 0, 0}, {0, 0, 1}, 0.5f, std::nullopt},  // too short: see max distance below
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const float max_distance = i + 1 == cases.size() ? 3.4f : 20.0f;
    const auto hit = world.sphere_cast(k.origin, k.radius, k.direction, max_distance, kAllLayers);
    ASSERT_EQ(hit.has_value(), k.distance.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, *k.distance, kTol);
    EXPECT_NEAR(glm::length(hit->normal - k.normal), 0.0f, kTol);
    // The contact point lies on the face, one radius ahead of the sphere's final centre.
    const glm::vec3 centre = k.origin + glm::normalize(k.direction) * hit->distance;
    EXPECT_NEAR(glm::length(hit->point - (centre - k.normal * k.radius)), 0.0f, 1e-2f);
  }
}

TEST(PhysicsCasts, SweepStartingInContactHitsAtOnceOnlyWhenPressingIn) {
  auto flat = std::make_shared<Heightfield>();
  flat->width = 3;
  flat->depth = 3;
  flat->cell_size = 5;
  flat->origin = {-5, 0, -5};
  flat->heights.assign(9, 0.0f);
  PhysicsWorld world;
  const ColliderId wall = world.add_collider(box({1, 1, 1}), {0, 2, 5});  // face z = 4
  ColliderDesc ground;
  ground.shape = HeightfieldShape{flat};
  const ColliderId floor = world.add_collider(ground, {0, 0, 0});
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    std::optional<ColliderId> hit;  // at distance 0
  };
  const std::vector<Case> cases = {
      {"into the wall", {0, 2, 3.8f}, {0, 0, 1}, wall},
      {"off the wall", {0, 2, 3.8f}, {0, 0, -1}, std::nullopt},
      {"into the ground", {0, 0.4f, 0}, {0, -1, 0}, floor},
      {"off the ground", {0, 0.4f, 0}, {0, 1, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = world.sphere_cast(c.origin, 0.5f, c.direction, 0.5f, kAllLayers);
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->collider, *c.hit);
    EXPECT_NEAR(hit->distance, 0.0f, kTol);
  }
}

TEST(PhysicsCasts, CapsuleCastUsesItsFullHeight) {
  PhysicsWorld world;
  const ColliderId floor = world.add_collider(box({10, 0.5f, 10}), {0, -0.5f, 0});  // top y = 0
  const ColliderId wall = world.add_collider(box({1, 3, 1}), {0, 3, 5});            // face z = 4

  // Height is end to end: the bottom of a 2 m capsule centred at y = 3 is 2 m above the floor.
  const auto fall = world.capsule_cast({0, 3, 0}, 0.5f, 2.0f, {0, -1, 0}, 10, kAllLayers);
  ASSERT_TRUE(fall);
  EXPECT_EQ(fall->collider, floor);
  EXPECT_NEAR(fall->distance, 2.0f, kTol);
  EXPECT_NEAR(fall->normal.y, 1.0f, kTol);

  const auto walk = world.capsule_cast({0, 1.5f, 0}, 0.5f, 2.0f, {0, 0, 1}, 10, kAllLayers);
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->collider, wall);
  EXPECT_NEAR(walk->distance, 3.5f, kTol);

  // A capsule shorter than its two caps is a sphere.
  const auto ball = world.capsule_cast({0, 3, 0}, 0.5f, 0.2f, {0, -1, 0}, 10, kAllLayers);
  ASSERT_TRUE(ball);
  EXPECT_NEAR(ball->distance, 2.5f, kTol);
}

TEST(PhysicsCasts, OverlapsListTouchingCollidersByIdOnTheMask) {
  PhysicsWorld world;
  const ColliderId left = world.add_collider(box({0.5f, 0.5f, 0.5f}, 1), {-1.2f, 0, 0});
  const ColliderId right = world.add_collider(sphere(0.5f, 2), {1.2f, 0, 0});
  const ColliderId high = world.add_collider(box({0.5f, 0.5f, 0.5f}, 1), {0, 2.2f, 0});
  const ColliderId off = world.add_collider(sphere(0.5f, 1), {0, 0, 3});
  (void)off;
  std::vector<ColliderId> found = {off};  // stale content is cleared

  EXPECT_EQ(world.overlap_sphere({0, 0, 0}, 1.0f, kAllLayers, found), 2u);
  EXPECT_EQ(found, testing::sorted({left, right}));
  world.overlap_sphere({0, 0, 0}, 1.0f, layer_bit(2), found);
  EXPECT_EQ(found, std::vector<ColliderId>{right});
  world.overlap_sphere({0, 0, 0}, 0.5f, kAllLayers, found);
  EXPECT_TRUE(found.empty());
  // One centimetre short of both is not touching.
  world.overlap_sphere({0, 0, 0}, 0.69f, kAllLayers, found);
  EXPECT_TRUE(found.empty());

  // The capsule reaches up to y = 1.9 and the box starts at 1.7; a sphere of its radius does not.
  world.overlap_capsule({0, 0, 0}, 1.0f, 3.8f, kAllLayers, found);
  EXPECT_EQ(found, testing::sorted({left, right, high}));

  world.set_enabled(left, false);
  world.overlap_sphere({0, 0, 0}, 1.0f, kAllLayers, found);
  EXPECT_EQ(found, std::vector<ColliderId>{right});
}

TEST(PhysicsCasts, TriggersAreFoundOnlyWhenTheWorldSaysSo) {
  PhysicsWorld world;
  const ColliderId volume = world.add_collider(testing::trigger_box({1, 1, 1}), {0, 0, 5});
  const ColliderId solid = world.add_collider(box({1, 1, 1}), {0, 0, 10});
  EXPECT_FALSE(world.queries_hit_triggers());

  std::vector<RayHit> hits;
  std::vector<ColliderId> overlaps;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "hitting triggers" : "skipping triggers");
    world.set_queries_hit_triggers(on);
    const ColliderId nearest = on ? volume : solid;
    world.raycast_all({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hits);
    EXPECT_EQ(testing::colliders_of(hits),
              on ? testing::sorted({volume, solid}) : std::vector<ColliderId>{solid});
    EXPECT_EQ(world.raycast_closest({0, 0, 0}, {0, 0, 1}, 20, kAllLayers)->collider, nearest);
    EXPECT_EQ(world.linecast({0, 0, 0}, {0, 0, 20}, kAllLayers)->collider, nearest);
    EXPECT_EQ(world.sphere_cast({0, 0, 0}, 0.3f, {0, 0, 1}, 20, kAllLayers)->collider, nearest);
    EXPECT_EQ(world.capsule_cast({0, 0, 0}, 0.3f, 1, {0, 0, 1}, 20, kAllLayers)->collider, nearest);
    world.overlap_sphere({0, 0, 5}, 0.5f, kAllLayers, overlaps);
    EXPECT_EQ(overlaps.size(), on ? 1u : 0u);
  }
}

// A moving collider's place in the broadphase tree leaves room round it, so that small moves
// leave the tree alone: every query must still find it where it is now and nowhere else, over
// small steps, long jumps and a spell out of the world.
TEST(PhysicsCasts, MovedColliderIsFoundWhereItIsAndNotBesideIt) {
  PhysicsWorld world;
  const ColliderId id = world.add_collider(box({0.5f, 0.5f, 0.5f}), {0, 0, 0});
  // Turned 30 degrees about Y, the box reaches 0.68 m either way along X at most.
  const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const glm::vec3 down(0, -1, 0), ahead(0, 0, 1);
  std::vector<ColliderId> ids;
  struct Step {
    float x;
    bool enabled_between;  // false: taken out of the world, moved, put back
  };
  for (const Step step :
       {Step{0.03f, true}, Step{0.06f, true}, Step{0.09f, true}, Step{0.2f, true}, Step{0.5f, true},
        Step{6.0f, true}, Step{6.04f, true}, Step{-3.0f, false}, Step{-2.97f, true}}) {
    SCOPED_TRACE(step.x);
    const float x = step.x;
    if (!step.enabled_between) {
      ASSERT_TRUE(world.set_enabled(id, false));
    }
    ASSERT_TRUE(world.set_pose(id, {x, 0, 0}, turned));
    if (!step.enabled_between) {
      ASSERT_TRUE(world.set_enabled(id, true));
    }

    EXPECT_TRUE(world.raycast_closest({x, 5, 0}, down, 10, ~0u));
    EXPECT_FALSE(world.raycast_closest({x + 0.9f, 5, 0}, down, 10, ~0u));
    const auto top = world.sphere_cast({x, 5, 0}, 0.2f, down, 10, ~0u);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->distance, 4.3f, kTol);
    EXPECT_FALSE(world.sphere_cast({x + 1.0f, 5, 0}, 0.2f, down, 10, ~0u));
    // An upright capsule along Z: wide enough at the box's X, passing clear of it beside.
    EXPECT_TRUE(world.capsule_cast({x, 0, -4}, 0.3f, 2.0f, ahead, 8, ~0u));
    EXPECT_FALSE(world.capsule_cast({x + 1.2f, 0, -4}, 0.3f, 2.0f, ahead, 8, ~0u));
    EXPECT_EQ(world.overlap_sphere({x, 0.8f, 0}, 0.4f, ~0u, ids), 1u);
    EXPECT_EQ(world.overlap_sphere({x + 1.2f, 0, 0}, 0.4f, ~0u, ids), 0u);
  }
}

// A sweep asked again with nothing changed on its layers is answered from memory: every change
// that a sweep on those layers could see must give the fresh answer, while the near body on a
// layer the sweep leaves out comes and goes. Each case asks both kinds of sweep once before the
// change (to be remembered) and once after.
TEST(PhysicsCasts, RepeatedSweepsSeeEveryChangeOnTheirLayers) {
  constexpr int kSeen = 1, kLeftOut = 2;
  const std::uint32_t mask = layer_bit(kSeen);
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&, ColliderId wall, ColliderId crowd)> change;
    std::optional<float> distance;  // of the sphere's hit after the change; nullopt: none
  };
  const std::vector<Case> cases = {
      {"nothing", [](PhysicsWorld&, ColliderId, ColliderId) {}, 3.5f},
      {"a body left out moves",
       [](PhysicsWorld& w, ColliderId, ColliderId c) {
         w.set_pose(c, {0, 0, 1.5f}, glm::quat(1, 0, 0, 0));
       },
       3.5f},
      {"the wall moves",
       [](PhysicsWorld& w, ColliderId wall, ColliderId) {
         w.set_pose(wall, {0, 0, 8}, glm::quat(1, 0, 0, 0));
       },
       6.5f},
      {"the wall turns on its own",
       [](PhysicsWorld& w, ColliderId wall, ColliderId) {
         w.set_angular_velocity(wall, {0, 90, 0});
         std::vector<SpinUpdate> spun;
         w.integrate_spin(0.5f, spun);  // 45 degrees: an upright edge faces the sweep
       },
       // The edge is rounded by the collision margin (4 cm) that the box's size includes.
       5.0f - (1.0f - 0.04f) * std::sqrt(2.0f) - 0.04f - 0.5f},
      {"the wall is disabled",
       [](PhysicsWorld& w, ColliderId wall, ColliderId) { w.set_enabled(wall, false); },
       std::nullopt},
      {"the wall goes", [](PhysicsWorld& w, ColliderId wall, ColliderId) { w.remove_collider(wall); },
       std::nullopt},
      {"the wall leaves the layer",
       [](PhysicsWorld& w, ColliderId wall, ColliderId) { w.set_layer(wall, kLeftOut); },
       std::nullopt},
      {"the body left out joins the layer",
       [](PhysicsWorld& w, ColliderId, ColliderId c) {
         w.set_pose(c, {0, 0, 2}, glm::quat(1, 0, 0, 0));
         w.set_layer(c, kSeen);
       },
       1.0f},
      {"a nearer one comes",
       [](PhysicsWorld& w, ColliderId, ColliderId) {
         w.add_collider(box({1, 1, 0.5f}, kSeen), {0, 0, 2});
       },
       1.0f},
      {"queries start to see triggers",
       [](PhysicsWorld& w, ColliderId, ColliderId) {
         ColliderDesc d = testing::trigger_box({1, 1, 0.5f});
         d.layer = kSeen;
         w.add_collider(d, {0, 0, 2});  // a change of its own: asked again below
         w.sphere_cast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, layer_bit(kSeen));
         w.capsule_cast({0, 0, 0}, 0.5f, 1.0f, {0, 0, 1}, 20, layer_bit(kSeen));
         w.set_queries_hit_triggers(true);
       },
       1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PhysicsWorld world;
    const ColliderId wall = world.add_collider(box({1, 1, 1}, kSeen), {0, 0, 5});  // face z = 4
    const ColliderId crowd = world.add_collider(sphere(0.5f, kLeftOut), {0, 0, 2.5f});
    const auto sphere_hit = [&] { return world.sphere_cast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, mask); };
    const auto capsule_hit = [&] {
      return world.capsule_cast({0, 0, 0}, 0.5f, 1.0f, {0, 0, 1}, 20, mask);
    };
    ASSERT_TRUE(sphere_hit());
    ASSERT_TRUE(capsule_hit());
    k.change(world, wall, crowd);
    const auto s = sphere_hit();
    const auto c = capsule_hit();
    ASSERT_EQ(s.has_value(), k.distance.has_value());
    ASSERT_EQ(c.has_value(), k.distance.has_value());
    if (!k.distance) continue;
    EXPECT_NEAR(s->distance, *k.distance, kTol);
    EXPECT_NEAR(c->distance, *k.distance, kTol);  // a capsule this short is as wide ahead
    EXPECT_EQ(s->collider, c->collider);
    EXPECT_TRUE(world.is_alive(s->collider));
  }
}

}  // namespace
}  // namespace engine
