// Colliders in the physics world through their objects: poses, layers, queries, ignored
// pairs and rigid-body spin.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/components/rigid_body.hpp"
#include "platform/engine/math/rotation.hpp"
#include "tests/platform/engine/components/components_fixture.hpp"

namespace test {
namespace {

using engine::layer_bit;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

class PhysicsComponentsTest : public ComponentsTest {};

TEST_F(PhysicsComponentsTest, ColliderFollowsItsMovingObjectAndParent) {
  engine::SceneObject& crate = box_at("crate", {0, 0, 5});
  auto hit = physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);

  // Moved by a behaviour between queries, with no frame in between.
  crate.transform().set_position({0, 0, 9});
  hit = physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);

  // Moved through its parent, and turned: a long thin box that swings across the ray.
  engine::SceneObject& arm = make("arm", {0, 0, 0});
  engine::SceneObject& root = make("root", {3, 0, 3});
  arm.transform().set_parent(&root.transform(), false);
  arm.transform().set_local_position({0, 0, 0});
  box(arm, {0.1f, 0.1f, 2.0f});  // along Z at x = 3: misses a ray along Z at x = 0
  EXPECT_NEAR(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers)->distance,
              8.5f, 1e-4f);
  root.transform().set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  root.transform().set_position({0, 0, 3});
  hit = physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 2.9f, 1e-4f);
  EXPECT_EQ(hit->object.get(), &arm);
  EXPECT_EQ(hit->transform(), &arm.transform());
}

TEST_F(PhysicsComponentsTest, QueryAfterAMoveSyncsOnlyTheCollidersThatMoved) {
  // A herd of moving colliders far off the ray, and one crate on it.
  for (int i = 0; i < 200; ++i) box_at("herd", {50.0f + static_cast<float>(i), 0, 0});
  engine::SceneObject& crate = box_at("crate", {0, 0, 5});
  engine::SceneObject& rig = make("rig", {0, 0, 0});
  engine::SceneObject& left = make("left", {0, 0, 0});
  engine::SceneObject& right = make("right", {0, 0, 0});
  left.transform().set_parent(&rig.transform(), false);
  right.transform().set_parent(&rig.transform(), false);
  left.transform().set_local_position({-1, 0, 12});
  right.transform().set_local_position({1, 0, 12});
  box(left, {0.4f, 0.4f, 0.4f});
  box(right, {0.4f, 0.4f, 0.4f});
  ASSERT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers));

  crate.transform().set_rotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
  crate.transform().set_position({0, 0, 7});
  auto hit = physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object.get(), &crate);
  EXPECT_GT(hit->distance, 6.0f);
  EXPECT_EQ(physics().last_sync_visits(), 1u) << "not the herd";

  // A moved parent carries the colliders below it, and only those are synced.
  crate.transform().set_position({0, 0, 30});
  rig.transform().set_position({1, 0, -4});  // the left box comes onto the ray
  hit = physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object.get(), &left);
  EXPECT_NEAR(hit->distance, 7.6f, 1e-4f);
  EXPECT_EQ(physics().last_sync_visits(), 3u);
}

TEST_F(PhysicsComponentsTest, LayerChangedBetweenQueriesIsSeenByTheNext) {
  engine::SceneObject& crate = box_at("crate", {0, 0, 5});
  const std::uint32_t mask = layer_bit(0);
  ASSERT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, mask).has_value());
  crate.set_layer(7);
  EXPECT_FALSE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, mask).has_value());
  EXPECT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, layer_bit(7)).has_value());
  crate.set_layer(0);
  EXPECT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, mask).has_value());
}

TEST_F(PhysicsComponentsTest, StaticColliderKeepsThePoseItEnteredWith) {
  engine::SceneObject& rock = make("rock", {0, 0, 5});
  {
    engine::World::BuildScope scope(world);
    auto& c = rock.add_component<engine::Collider>();
    c.is_static = true;
  }
  rock.transform().set_position({0, 0, 9});
  auto hit = physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  // Entering the world again reads the pose anew.
  rock.get_component<engine::Collider>()->refresh();
  EXPECT_NEAR(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers)->distance,
              8.5f, 1e-4f);
  // A new layer is taken up at the next physics phase.
  rock.set_layer(9);
  EXPECT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, layer_bit(0)));
  frames(1);
  EXPECT_FALSE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, layer_bit(0)));
  EXPECT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, layer_bit(9)));
}

TEST_F(PhysicsComponentsTest, RaycastAllFindsEveryColliderOnTheMaskOnce) {
  box_at("a", {0, 0, 2}, 0);
  box_at("b", {0, 0, 4}, 3);  // layer not in the mask
  box_at("c", {0, 0, 6}, 5);
  box_at("d", {0, 0, 8}, 0);
  box_at("far", {0, 0, 30}, 0);  // beyond the ray's reach
  engine::SceneObject& off = box_at("off", {0, 0, 10}, 0);
  engine::SceneObject& disabled = box_at("disabled", {0, 0, 12}, 0);
  engine::SceneObject& volume = make("volume", {0, 0, 14}, 0);
  box(volume, glm::vec3(0.5f), true);
  off.set_active(false);
  disabled.get_component<engine::Collider>()->set_enabled(false);

  const std::uint32_t mask = layer_bit(0) | layer_bit(5);
  std::vector<engine::RaycastHit> hits;
  const auto names = [&hits] {
    std::vector<std::pair<float, std::string>> out;
    for (const auto& h : hits) out.emplace_back(h.distance, h.object->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_EQ(physics().raycast_all({0, 0, 0}, kForward, 20.0f, mask, hits), 3u);
  const std::vector<std::pair<float, std::string>> expected{{1.5f, "a"}, {5.5f, "c"}, {7.5f, "d"}};
  EXPECT_EQ(names(), expected);
  for (const auto& h : hits) {
    EXPECT_EQ(h.collider.get(), h.object->get_component<engine::Collider>());
    EXPECT_NEAR(h.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(h.point.z, h.distance, 1e-4f);
  }

  // Triggers only when asked; the object's layer is followed when it changes.
  physics().set_queries_hit_triggers(true);
  world.find("b")->set_layer(5);
  ASSERT_EQ(physics().raycast_all({0, 0, 0}, kForward, 20.0f, mask, hits), 5u);
  EXPECT_EQ(names().at(1).second, "b");
  EXPECT_EQ(names().back().second, "volume");
}

TEST_F(PhysicsComponentsTest, CastsReportHowFarTheShapeTravelled) {
  box_at("wall", {0, 0, 5});  // near face at z = 4.5
  auto sphere = physics().sphere_cast({0, 0, 0}, 0.5f, kForward, 10.0f, engine::kAllLayers);
  ASSERT_TRUE(sphere.has_value());
  EXPECT_NEAR(sphere->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(sphere->point.z, 4.5f, 1e-3f);
  EXPECT_EQ(sphere->object->name(), "wall");
  // A sphere that passes beside the wall, and one that stops short of it.
  EXPECT_FALSE(physics().sphere_cast({1.1f, 0, 0}, 0.5f, kForward, 10.0f, engine::kAllLayers));
  EXPECT_FALSE(physics().sphere_cast({0, 0, 0}, 0.5f, kForward, 3.9f, engine::kAllLayers));

  auto capsule = physics().capsule_cast({0, 0, 0}, 0.3f, 2.0f, kForward, 10.0f, engine::kAllLayers);
  ASSERT_TRUE(capsule.has_value());
  EXPECT_NEAR(capsule->distance, 4.2f, 1e-3f);

  auto line = physics().linecast({0, 0, 0}, {0, 0, 10}, engine::kAllLayers);
  ASSERT_TRUE(line.has_value());
  EXPECT_NEAR(line->distance, 4.5f, 1e-4f);
  EXPECT_FALSE(physics().linecast({0, 0, 0}, {0, 0, 4}, engine::kAllLayers));
}

TEST_F(PhysicsComponentsTest, OverlapsListTheCollidersTheyTouch) {
  engine::SceneObject& near = box_at("near", {1, 0, 0});
  box_at("far", {5, 0, 0});
  std::vector<engine::Collider*> found;
  ASSERT_EQ(physics().overlap_sphere({0, 0, 0}, 0.6f, engine::kAllLayers, found), 1u);
  EXPECT_EQ(&found[0]->scene_object(), &near);
  EXPECT_FALSE(physics().check_sphere({0, 0, 0}, 0.6f, layer_bit(4)));
  near.transform().set_position({0, 3, 0});
  EXPECT_FALSE(physics().check_sphere({0, 0, 0}, 0.6f, engine::kAllLayers));
  EXPECT_EQ(physics().overlap_capsule({0, 2, 0}, 0.3f, 2.0f, engine::kAllLayers, found), 1u);
}

TEST_F(PhysicsComponentsTest, ObjectScaleGrowsPrimitiveColliders) {
  engine::SceneObject& g = make("big", {0, 0, 5});
  g.transform().set_local_scale({1, 1, 4});
  box(g);  // half extent 0.5 x 4 along Z: near face at z = 3
  EXPECT_NEAR(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers)->distance,
              3.0f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, IgnoredPairReportsNothingAndHoldsAcrossReenable) {
  engine::SceneObject& volume = make("volume", {0, 0, 0});
  engine::Collider& trigger = box(volume, glm::vec3(1.0f), true);
  log_on(volume, "V");
  engine::SceneObject& body = make("body", {5, 0, 0});
  engine::Collider& collider = box(body);

  physics().ignore_collision(trigger, collider, true);
  EXPECT_TRUE(physics().is_collision_ignored(collider, trigger));
  body.transform().set_position({0, 0, 0});
  frames(2);
  EXPECT_TRUE(take_lines().empty());

  // Still ignored after the body went away and came back.
  body.set_active(false);
  frames(1);
  body.set_active(true);
  frames(2);
  EXPECT_TRUE(take_lines().empty());

  physics().ignore_collision(trigger, collider, false);
  frames(1);
  EXPECT_EQ(take_lines(), std::vector<std::string>{"V:enter:body"});
  // Switched off while inside: it drops out without a leave, and moving out says nothing.
  physics().ignore_collision(collider, trigger, true);
  frames(1);
  body.transform().set_position({5, 0, 0});
  frames(1);
  EXPECT_TRUE(take_lines().empty());
  EXPECT_EQ(physics().touching_pair_count(), 0u);
}

TEST_F(PhysicsComponentsTest, RigidBodySpinsByScaledTime) {
  engine::SceneObject& gun = make("gun", {0, 0, 0});
  auto& body = gun.add_component<engine::RigidBody>();
  body.angular_velocity = {0.0f, glm::pi<float>(), 0.0f};  // half a turn a second about +Y
  const auto yaw = [&gun] { return engine::math::yaw_of(gun.transform().forward()); };

  frames(30);  // half a second of game time
  EXPECT_NEAR(yaw(), 90.0f, 1e-2f);

  world.clock().set_time_scale(0.0f);
  frames(30);
  EXPECT_NEAR(yaw(), 90.0f, 1e-2f);

  world.clock().set_time_scale(0.5f);
  frames(30);  // a quarter second of game time: another 45 degrees
  EXPECT_NEAR(yaw(), 135.0f, 1e-2f);

  world.clock().set_time_scale(1.0f);
  body.is_kinematic = true;
  frames(10);
  EXPECT_NEAR(yaw(), 135.0f, 1e-2f);
  body.is_kinematic = false;
  body.set_enabled(false);
  frames(10);
  EXPECT_NEAR(yaw(), 135.0f, 1e-2f);
}

TEST_F(PhysicsComponentsTest, SpinningBodyCarriesItsColliderRound) {
  engine::SceneObject& blade = make("blade", {0, 0, 5});
  box(blade, {2.0f, 0.1f, 0.1f});  // across the ray
  auto& body = blade.add_component<engine::RigidBody>();
  body.angular_velocity = {0.0f, glm::half_pi<float>(), 0.0f};
  EXPECT_TRUE(physics().raycast_closest({1.5f, 0, 0}, kForward, 20.0f, engine::kAllLayers));
  frames(60);  // a quarter turn: now along the ray at x = 0
  EXPECT_FALSE(physics().raycast_closest({1.5f, 0, 0}, kForward, 20.0f, engine::kAllLayers));
  EXPECT_TRUE(physics().raycast_closest({0, 0, 0}, kForward, 20.0f, engine::kAllLayers));
}

TEST_F(PhysicsComponentsTest, RefusedShapeStaysOutOfTheWorldUntilRefreshed) {
  engine::SceneObject& g = make("bad", {0, 0, 5});
  engine::Collider* c = nullptr;
  {
    engine::World::BuildScope scope(world);
    c = &g.add_component<engine::Collider>();
    c->shape = engine::SphereShape{-1.0f};
  }
  EXPECT_FALSE(c->in_world());
  EXPECT_EQ(physics().collider_count(), 0u);
  c->shape = engine::SphereShape{1.0f};
  c->refresh();
  EXPECT_TRUE(c->in_world());
  EXPECT_EQ(physics().collider_of(c->collider_id()), c);
}

}  // namespace
}  // namespace test
