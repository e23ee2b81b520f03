#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/physics/physics_world.hpp"
#include "tests/platform/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::box;
using testing::colliders_of;
using testing::sphere;

constexpr float kTol = 1e-3f;

// Three colliders on the +Z axis from the origin, each on its own layer, and one beside it.
class PhysicsCorridor : public ::testing::Test {
 protected:
  void SetUp() override {
    ColliderDesc a_desc = box({1, 1, 0.5f}, 1, 101);
    a_desc.material = "Wood";
    a = world.add_collider(a_desc, {0, 0, 5});                      // near face z = 4.5
    b = world.add_collider(sphere(1, 2, 102), {0, 0, 10});          // near point z = 9
    c = world.add_collider(box({1, 1, 0.5f}, 3, 103), {0, 0, 15});  // near face z = 14.5
    aside = world.add_collider(box({1, 1, 1}, 1, 104), {5, 0, 5});
  }

  PhysicsWorld world;
  ColliderId a, b, c, aside;
  std::vector<RayHit> hits;
};

TEST_F(PhysicsCorridor, AllHitsFindEveryColliderOnTheMaskAtItsDistance) {
  struct Case {
    std::uint32_t mask;
    float length;
    std::vector<ColliderId> expected;
  };
  const std::vector<Case> cases = {
      {kAllLayers, 20, {a, b, c}},
      {layer_bit(1), 20, {a}},
      {layer_bit(2) | layer_bit(3), 20, {b, c}},
      {layer_bit(4), 20, {}},
      {kAllLayers, 12, {a, b}},
      {kAllLayers, 4, {}},
  };
  const std::map<ColliderId, float> distance = {{a, 4.5f}, {b, 9.0f}, {c, 14.5f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << k.mask << " length " << k.length);
    EXPECT_EQ(world.raycast_all({0, 0, 0}, {0, 0, 1}, k.length, k.mask, hits), k.expected.size());
    EXPECT_EQ(colliders_of(hits), testing::sorted(k.expected));
    for (const RayHit& h : hits) {
      EXPECT_NEAR(h.distance, distance.at(h.collider), kTol);
      EXPECT_NEAR(h.point.z, distance.at(h.collider), kTol);
      EXPECT_NEAR(h.normal.z, -1.0f, kTol);
      EXPECT_EQ(h.user_data, world.user_data(h.collider));
    }
  }
}

TEST_F(PhysicsCorridor, ClosestHitIsTheNearestOnTheMask) {
  const auto first = world.raycast_closest({0, 0, 0}, {0, 0, 3}, 20, kAllLayers);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider, a);
  EXPECT_EQ(first->user_data, 101u);
  EXPECT_EQ(first->material, "Wood");
  EXPECT_NEAR(first->distance, 4.5f, kTol);
  EXPECT_NEAR(glm::length(first->point - glm::vec3(0, 0, 4.5f)), 0.0f, kTol);
  EXPECT_NEAR(glm::length(first->normal - glm::vec3(0, 0, -1)), 0.0f, kTol);

  const auto past_a = world.raycast_closest({0, 0, 0}, {0, 0, 1}, 20, ~layer_bit(1));
  ASSERT_TRUE(past_a);
  EXPECT_EQ(past_a->collider, b);
  EXPECT_NEAR(past_a->distance, 9.0f, kTol);
  EXPECT_EQ(past_a->material, "");

  // From the far end the order of nearness reverses.
  const auto back = world.raycast_closest({0, 0, 20}, {0, 0, -1}, 20, kAllLayers);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->collider, c);
  EXPECT_NEAR(back->distance, 4.5f, kTol);
  EXPECT_NEAR(back->normal.z, 1.0f, kTol);
}

TEST_F(PhysicsCorridor, LinecastStopsAtItsEnd) {
  const auto through = world.linecast({0, 0, 0}, {0, 0, 8}, kAllLayers);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->collider, a);
  EXPECT_FALSE(world.linecast({0, 0, 0}, {0, 0, 4.4f}, kAllLayers));
  EXPECT_FALSE(world.linecast({0, 0, 0}, {0, 0, 8}, layer_bit(5)));
}

TEST_F(PhysicsCorridor, DisabledCollidersAreNotHitAndReturnAtTheirNewPose) {
  ASSERT_TRUE(world.set_enabled(a, false));
  world.raycast_all({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hits);
  EXPECT_EQ(colliders_of(hits), testing::sorted({b, c}));
  EXPECT_EQ(world.raycast_closest({0, 0, 0}, {0, 0, 1}, 20, kAllLayers)->collider, b);

  // Moved while out of the world, it comes back where it was put.
  ASSERT_TRUE(world.set_pose(a, {0, 0, 2}, glm::quat(1, 0, 0, 0)));
  ASSERT_TRUE(world.set_enabled(a, true));
  const auto hit = world.raycast_closest({0, 0, 0}, {0, 0, 1}, 20, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, a);
  EXPECT_NEAR(hit->distance, 1.5f, kTol);
}

// The broadphase's leaves carry their collider's layer, and a query passes over leaves of
// layers it does not look at without reading the colliders behind them: a layer changed
// after the collider was made must be the one every query sees, and stay so after the
// collider leaves the world and comes back.
TEST_F(PhysicsCorridor, EveryQuerySeesAColliderOnTheLayerItWasMovedTo) {
  ASSERT_TRUE(world.set_layer(a, 4));
  const auto first_seen = [&](std::uint32_t mask) {
    std::vector<ColliderId> found;
    world.raycast_all({0, 0, 0}, {0, 0, 1}, 20, mask, hits);
    found.push_back(hits.empty() ? ColliderId{} : colliders_of(hits).front());
    // In the tree's own order, which is not nearness: the lowest id it found.
    world.raycast_until({0, 0, 0}, {0, 0, 1}, 20, mask, hits,
                        [](const RayHit&) { return false; });
    found.push_back(hits.empty() ? ColliderId{} : colliders_of(hits).front());
    const auto closest = world.raycast_closest({0, 0, 0}, {0, 0, 1}, 20, mask);
    found.push_back(closest ? closest->collider : ColliderId{});
    const auto swept = world.sphere_cast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, mask);
    found.push_back(swept ? swept->collider : ColliderId{});
    return found;
  };
  for (const bool reentered : {false, true}) {
    SCOPED_TRACE(reentered ? "after leaving the world and coming back" : "in the world");
    if (reentered) {
      ASSERT_TRUE(world.set_enabled(a, false));
      ASSERT_TRUE(world.set_enabled(a, true));
    }
    EXPECT_EQ(first_seen(layer_bit(4)), std::vector<ColliderId>(4, a));
    EXPECT_EQ(first_seen(layer_bit(1)), std::vector<ColliderId>(4, ColliderId{}));
    EXPECT_EQ(first_seen(layer_bit(1) | layer_bit(2)), std::vector<ColliderId>(4, b));
  }
  // Back on its first layer, it is found first again.
  ASSERT_TRUE(world.set_layer(a, 1));
  EXPECT_EQ(first_seen(layer_bit(1) | layer_bit(2)), std::vector<ColliderId>(4, a));
}

// One collider asked alone answers as the walk along the whole ray does for it, and
// nothing wherever the walk would not report it.
TEST_F(PhysicsCorridor, OneColliderAloneAnswersAsTheWholeRayDoesForIt) {
  const ColliderId removed = world.add_collider(box({1, 1, 1}, 1, 105), {0, 0, 25});
  ASSERT_TRUE(world.remove_collider(removed));
  const ColliderId trigger_id = [&] {
    ColliderDesc d = box({1, 1, 0.5f}, 1, 106);
    d.is_trigger = true;
    return world.add_collider(d, {0, 0, 2});
  }();
  struct Case {
    const char* name;
    ColliderId id;
    float length;
    std::uint32_t mask;
    bool expect;
  };
  const Case cases[] = {
      {"on the ray", b, 20, kAllLayers, true},
      {"beyond reach", c, 12, kAllLayers, false},
      {"just within reach", c, 14.6f, kAllLayers, true},
      {"beside the ray", aside, 20, kAllLayers, false},
      {"off the mask", a, 20, ~layer_bit(1), false},
      {"a trigger, which queries pass through", trigger_id, 20, kAllLayers, false},
      {"removed", removed, 30, kAllLayers, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto one = world.raycast_one(k.id, {0, 0, 0}, {0, 0, 2}, k.length, k.mask);
    ASSERT_EQ(one.has_value(), k.expect);
    world.raycast_all({0, 0, 0}, {0, 0, 2}, k.length, k.mask, hits);
    const auto walked = std::find_if(hits.begin(), hits.end(),
                                     [&](const RayHit& h) { return h.collider == k.id; });
    ASSERT_EQ(walked != hits.end(), k.expect);
    if (!k.expect) continue;
    EXPECT_EQ(one->distance, walked->distance);
    EXPECT_EQ(one->point, walked->point);
    EXPECT_EQ(one->normal, walked->normal);
    EXPECT_EQ(one->user_data, walked->user_data);
    EXPECT_EQ(one->material, walked->material);
  }
  ASSERT_TRUE(world.set_enabled(b, false));
  EXPECT_FALSE(world.raycast_one(b, {0, 0, 0}, {0, 0, 1}, 20, kAllLayers)) << "disabled";
  world.set_queries_hit_triggers(true);
  EXPECT_TRUE(world.raycast_one(trigger_id, {0, 0, 0}, {0, 0, 1}, 20, kAllLayers))
      << "queries set to hit triggers";
}

TEST_F(PhysicsCorridor, UnusableRaysFindNothingAndClearTheOutput) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}, 20},  {{0, 0, 0}, {0, 0, 1}, 0},    {{0, 0, 0}, {0, 0, 1}, -5},
      {{0, 0, 0}, {0, 0, 1}, nan}, {{nan, 0, 0}, {0, 0, 1}, 20}, {{0, 0, 0}, {0, nan, 1}, 20},
  };
  for (const Case& k : cases) {
    hits.assign(3, RayHit{});
    EXPECT_EQ(world.raycast_all(k.origin, k.direction, k.length, kAllLayers, hits), 0u);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(world.raycast_closest(k.origin, k.direction, k.length, kAllLayers));
    EXPECT_FALSE(world.sphere_cast(k.origin, 0.5f, k.direction, k.length, kAllLayers));
  }
}

TEST_F(PhysicsCorridor, RayStartingInsideAConvexColliderDoesNotHitIt) {
  world.raycast_all({0, 0, 5}, {0, 0, 1}, 20, kAllLayers, hits);
  EXPECT_EQ(colliders_of(hits), testing::sorted({b, c}));
}

TEST(PhysicsRays, ShapeFollowsTheRotatedCentreOffset) {
  PhysicsWorld world;
  ColliderDesc d = box({0.5f, 0.5f, 0.5f});
  d.center = {0, 0, 2};
  // A quarter turn about Y carries the offset from +Z to +X.
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const ColliderId id = world.add_collider(d, {0, 0, 5}, quarter);
  const auto hit = world.raycast_closest({2, 0, 0}, {0, 0, 1}, 10, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, id);
  EXPECT_NEAR(hit->distance, 4.5f, kTol);
  EXPECT_FALSE(world.raycast_closest({0, 0, 0}, {0, 0, 1}, 10, kAllLayers));
}

TEST(PhysicsRays, UprightShapesSpanTheirHeightEndToEnd) {
  PhysicsWorld world;
  ColliderDesc capsule;
  capsule.shape = CapsuleShape{0.5f, 3.0f};
  ColliderDesc cylinder;
  cylinder.shape = CylinderShape{0.5f, 3.0f};
  world.add_collider(capsule, {0, 0, 0});
  world.add_collider(cylinder, {3, 0, 0});
  struct Case {
    glm::vec3 origin, direction;
    float distance;
  };
  const std::vector<Case> cases = {
      {{0, 10, 0}, {0, -1, 0}, 8.5f},      // capsule top
      {{0, -10, 0}, {0, 1, 0}, 8.5f},      // capsule bottom
      {{-5, 0.9f, 0}, {1, 0, 0}, 4.5f},    // capsule side, on its straight part
      {{3, 10, 0.3f}, {0, -1, 0}, 8.5f},   // cylinder top is flat
      {{8, -1.4f, 0}, {-1, 0, 0}, 4.5f},   // cylinder side near its bottom
      {{3, -10, -0.3f}, {0, 1, 0}, 8.5f},  // cylinder bottom is flat
  };
  for (const Case& c : cases) {
    const auto hit = world.raycast_closest(c.origin, c.direction, 20, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, kTol);
  }
}

TEST(PhysicsRays, MeshSurfaceIsHitFromEitherSideOncePerRay) {
  // A closed unit cube: a ray through it crosses two faces but reports the collider once,
  // at the face it enters.
  auto cube = std::make_shared<TriangleMesh>();
  for (int i = 0; i < 8; ++i) {
    cube->vertices.push_back(
        {(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
  }
  cube->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  PhysicsWorld world;
  ColliderDesc d;
  d.shape = MeshShape{cube};
  d.is_static = true;
  const ColliderId id = world.add_collider(d, {0, 3, 0});

  std::vector<RayHit> hits;
  ASSERT_EQ(world.raycast_all({0.3f, 10, -0.2f}, {0, -1, 0}, 20, kAllLayers, hits), 1u);
  EXPECT_EQ(hits[0].collider, id);
  EXPECT_NEAR(hits[0].point.y, 4.0f, kTol);
  EXPECT_NEAR(hits[0].normal.y, 1.0f, kTol);

  const auto from_below = world.raycast_closest({0.3f, -5, 0.2f}, {0, 1, 0}, 20, kAllLayers);
  ASSERT_TRUE(from_below);
  EXPECT_NEAR(from_below->point.y, 2.0f, kTol);
  EXPECT_NEAR(from_below->normal.y, -1.0f, kTol);
}

// A cluttered world built twice from the same calls answers the same rays identically,
// order of hits included.
TEST(PhysicsRays, SameCallsGiveSameAnswers) {
  auto build = [](PhysicsWorld& world) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f);
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 p(pos(rng), pos(rng) * 0.1f, pos(rng));
      const ColliderId id =
          i % 2 ? world.add_collider(box({size(rng), size(rng), size(rng)}, i % 5), p)
                : world.add_collider(sphere(size(rng), i % 5), p);
      if (i % 7 == 0) world.remove_collider(id);
    }
  };
  PhysicsWorld one, two;
  build(one);
  build(two);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<RayHit> first, second;
  std::size_t total = 0;
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 origin(u(rng) * 20, u(rng), u(rng) * 20);
    const glm::vec3 dir(u(rng), u(rng) * 0.1f, u(rng));
    one.raycast_all(origin, dir, 40, kAllLayers, first);
    two.raycast_all(origin, dir, 40, kAllLayers, second);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
      EXPECT_EQ(first[k].collider, second[k].collider);
      EXPECT_EQ(first[k].distance, second[k].distance);
    }
    total += first.size();
  }
  EXPECT_GT(total, 50u);  // the rays did cross the clutter
}

// A ray that may stop walks the colliders in raycast_all's order: run to the end it finds the
// same hits, and stopped on a hit it finds exactly the hits up to that one. The world is
// stirred first (moves, removals, a step's tree rebuild, more moves) so that the broadphase
// trees are not in insertion order.
TEST(PhysicsRays, StoppingRayFindsTheSameHitsInTheSameOrderUpToItsStop) {
  PhysicsWorld world;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-15.0f, 15.0f);
  std::uniform_real_distribution<float> size(0.3f, 1.5f);
  std::vector<ColliderId> ids;
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 p(pos(rng), pos(rng) * 0.05f, pos(rng));
    ids.push_back(i % 3 ? world.add_collider(sphere(size(rng), i % 4), p)
                        : world.add_collider(box({size(rng), 1.0f, size(rng)}, i % 4), p));
  }
  const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
  for (std::size_t i = 0; i < ids.size(); i += 4) world.remove_collider(ids[i]);
  std::vector<TriggerEvent> events;
  world.step_triggers(events);  // rebuilds the trees after the batch of inserts
  for (std::size_t i = 1; i < ids.size(); i += 3)
    world.set_pose(ids[i], {pos(rng), 0.0f, pos(rng)}, still);

  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const std::uint32_t masks[] = {kAllLayers, 0b0101u};
  std::vector<RayHit> all, until;
  std::size_t compared = 0;
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 origin(u(rng) * 15, 0.0f, u(rng) * 15);
    const glm::vec3 dir(u(rng), u(rng) * 0.02f, u(rng));
    const std::uint32_t mask = masks[i % 2];
    world.raycast_all(origin, dir, 30, mask, all);
    ASSERT_EQ(
        world.raycast_until(origin, dir, 30, mask, until, [](const RayHit&) { return false; }),
        all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
      EXPECT_EQ(until[k].collider, all[k].collider);
      EXPECT_EQ(until[k].distance, all[k].distance);
    }
    if (all.size() < 3) continue;
    // Stop on the third hit: the first three and nothing after.
    const ColliderId third = all[2].collider;
    world.raycast_until(origin, dir, 30, mask, until,
                        [third](const RayHit& h) { return h.collider == third; });
    ASSERT_EQ(until.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(until[k].collider, all[k].collider);
    ++compared;
  }
  EXPECT_GT(compared, 10u);  // enough rays crossed three colliders or more

  until.push_back(RayHit{});
  EXPECT_EQ(world.raycast_until({0, 0, 0}, {0, 0, 0}, 30, kAllLayers, until,
                                [](const RayHit&) { return false; }),
            0u);
  EXPECT_TRUE(until.empty());
}

}  // namespace
}  // namespace engine
