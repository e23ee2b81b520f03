#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/physics/physics_world.hpp"
#include "tests/platform/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::box;

constexpr float kTol = 1e-4f;

float angle_between(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class PhysicsSpinner : public ::testing::Test {
 protected:
  void SetUp() override {
    ColliderDesc d = box({0.5f, 0.5f, 0.5f}, 0, 9);
    d.center = {0, 0, 2};  // an arm that swings round the object's position
    body = world.add_collider(d, {1, 0, 0});
  }
  PhysicsWorld world;
  ColliderId body;
  std::vector<SpinUpdate> updates;
};

TEST_F(PhysicsSpinner, TurnsByRateTimesStepAboutItsPosition) {
  ASSERT_TRUE(world.set_angular_velocity(body, {0, 90, 0}));
  world.integrate_spin(0.5f, updates);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].collider, body);
  EXPECT_EQ(updates[0].user_data, 9u);
  // 45 degrees about +Y turns +Z toward +X.
  const glm::vec3 forward = updates[0].rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, std::sqrt(0.5f), kTol);
  EXPECT_NEAR(forward.z, std::sqrt(0.5f), kTol);
  EXPECT_EQ(world.rotation(body), updates[0].rotation);
  EXPECT_EQ(world.position(body), glm::vec3(1, 0, 0));

  // The shape went with it: the arm now points along +X, where a ray down the old spot
  // misses and one down the new spot hits.
  world.integrate_spin(0.5f, updates);
  EXPECT_FALSE(world.raycast_closest({1, 5, 2}, {0, -1, 0}, 10, kAllLayers));
  const auto hit = world.raycast_closest({3, 5, 0}, {0, -1, 0}, 10, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, body);
}

TEST_F(PhysicsSpinner, TurnIsAboutTheWorldAxisWhateverTheCurrentRotation) {
  // Tipped forward a quarter turn, +Z points down; a turn about world +Y leaves it so and
  // carries +X round to -Z.
  const glm::quat tipped = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  world.set_pose(body, {1, 0, 0}, tipped);
  world.set_angular_velocity(body, {0, 45, 0});
  world.integrate_spin(2.0f, updates);
  const glm::quat r = *world.rotation(body);
  EXPECT_NEAR(glm::length(r * glm::vec3(0, 0, 1) - glm::vec3(0, -1, 0)), 0.0f, kTol);
  EXPECT_NEAR(glm::length(r * glm::vec3(1, 0, 0) - glm::vec3(0, 0, -1)), 0.0f, kTol);
}

TEST_F(PhysicsSpinner, StepsAddUpAndAZeroStepTurnsNothing) {
  ASSERT_TRUE(world.set_angular_velocity(body, {30, -60, 20}));
  const glm::quat start = *world.rotation(body);
  world.integrate_spin(0.0f, updates);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(world.rotation(body), start);
  world.integrate_spin(-1.0f, updates);
  EXPECT_EQ(world.rotation(body), start);

  PhysicsWorld other;
  ColliderId twin = other.add_collider(box({1, 1, 1}), {0, 0, 0});
  other.set_angular_velocity(twin, {30, -60, 20});
  for (int i = 0; i < 4; ++i) world.integrate_spin(0.25f, updates);
  other.integrate_spin(1.0f, updates);
  // A constant axis composes exactly: four quarter steps make one whole step.
  EXPECT_LT(angle_between(*world.rotation(body), *other.rotation(twin)), 0.01f);
  const float rate = glm::length(glm::vec3(30, -60, 20));
  EXPECT_NEAR(angle_between(*world.rotation(body), start), rate, 0.01f);
}

TEST_F(PhysicsSpinner, StopsWhenZeroedSkipsDisabledAndRefusesStatic) {
  world.set_angular_velocity(body, {0, 90, 0});
  world.set_angular_velocity(body, {0, 0, 0});
  world.integrate_spin(1.0f, updates);
  EXPECT_TRUE(updates.empty());

  world.set_angular_velocity(body, {0, 90, 0});
  world.set_enabled(body, false);
  world.integrate_spin(1.0f, updates);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(world.angular_velocity(body), glm::vec3(0, 90, 0));

  ColliderDesc rock = box({1, 1, 1});
  rock.is_static = true;
  const ColliderId fixed = world.add_collider(rock, {0, 0, 0});
  EXPECT_FALSE(world.set_angular_velocity(fixed, {0, 90, 0}));
  EXPECT_EQ(world.angular_velocity(fixed), glm::vec3(0));

  world.remove_collider(body);
  EXPECT_FALSE(world.set_angular_velocity(body, {0, 90, 0}));
  world.integrate_spin(1.0f, updates);
  EXPECT_TRUE(updates.empty());
}

}  // namespace
}  // namespace engine
