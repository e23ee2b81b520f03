/*
 * Checks how PhysicsWorld takes in, refuses, changes and forgets colliders, without casting a ray
 * or stepping the world. The tests follow an id through its life: add_collider hands it out, the
 * getters and setters accept it while it is alive, and remove_collider ends it even if its slot is
 * filled again. A refused description yields a null id, leaves the world empty and writes one line
 * to the captured debug log.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log/log.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "tests/platform/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::box;
using testing::sphere;

TEST(PhysicsColliders, RemovedIdStaysDeadWhenItsSlotIsReused) {
  PhysicsWorld world;
  const ColliderId first = world.add_collider(box({1, 1, 1}, 3, 77), {0, 0, 0});
  ASSERT_TRUE(world.is_alive(first));
  EXPECT_EQ(world.user_data(first), 77u);
  EXPECT_EQ(world.layer(first), 3);

  ASSERT_TRUE(world.remove_collider(first));
  EXPECT_FALSE(world.is_alive(first));
  EXPECT_FALSE(world.remove_collider(first));

  const ColliderId second = world.add_collider(sphere(1, 0, 88), {0, 0, 0});
  EXPECT_EQ(second.index, first.index);  // the slot is reused...
  EXPECT_NE(second, first);              // ...under a new generation
  EXPECT_FALSE(world.is_alive(first));
  EXPECT_TRUE(world.is_alive(second));
  EXPECT_EQ(world.collider_count(), 1u);

  // Every operation through the stale id fails and leaves the new collider alone.
  EXPECT_FALSE(world.set_pose(first, {5, 5, 5}, glm::quat(1, 0, 0, 0)));
  EXPECT_FALSE(world.set_enabled(first, false));
  EXPECT_FALSE(world.set_layer(first, 4));
  // The getters report a stale id through fallback values. Layer -1 cannot belong to a live
  // collider, since add_collider refuses it, but user data 0 can: it is what box() and sphere()
  // set by default.
  EXPECT_EQ(world.user_data(first), 0u);
  EXPECT_EQ(world.layer(first), -1);
  EXPECT_EQ(world.position(second), glm::vec3(0, 0, 0));
  EXPECT_TRUE(world.is_enabled(second));
  EXPECT_EQ(world.layer(second), 0);

  EXPECT_FALSE(world.is_alive(ColliderId{}));
}

TEST(PhysicsColliders, UnusableDescriptionsAreRefusedWithOneLogLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the shape differs from a default description, so a refusal can be put down to the shape
  // alone.
  auto with_shape = [](ColliderShape shape) {
    ColliderDesc d;
    d.shape = std::move(shape);
    return d;
  };
  auto bad_field = std::make_shared<Heightfield>();
  bad_field->width = 3;
  bad_field->depth = 3;
  // A 3 x 3 grid needs 9 samples.
  bad_field->heights.assign(8, 0.0f);  // one short
  auto bad_mesh = std::make_shared<TriangleMesh>();
  bad_mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  bad_mesh->indices = {0, 1, 3};

  struct Case {
    const char* name;
    ColliderDesc desc;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
  };
  // Layers run from 0 to 31, one per bit of a 32-bit query mask; 32 and -1 are the nearest values
  // outside.
  ColliderDesc layer_high = box({1, 1, 1}, 32);
  ColliderDesc layer_low = box({1, 1, 1}, -1);
  ColliderDesc nan_center = box({1, 1, 1});
  nan_center.center = {0, nan, 0};
  const std::vector<Case> cases = {
      {"layer 32", layer_high},
      {"layer -1", layer_low},
      {"zero box side", with_shape(BoxShape{{1, 0, 1}})},
      {"negative radius", with_shape(SphereShape{-1})},
      {"capsule without height", with_shape(CapsuleShape{0.5f, 0.0f})},
      {"infinite cylinder", with_shape(CylinderShape{std::numeric_limits<float>::infinity(), 1})},
      {"mesh missing", with_shape(MeshShape{})},
      {"mesh index out of range", with_shape(MeshShape{bad_mesh})},
      {"heightfield missing", with_shape(HeightfieldShape{})},
      {"heightfield short", with_shape(HeightfieldShape{bad_field})},
      {"centre not finite", nan_center},
      {"position not finite", box({1, 1, 1}), {nan, 0, 0}},
      {"zero rotation", box({1, 1, 1}), {0, 0, 0}, glm::quat(0, 0, 0, 0)},
  };

  Log& log = debug_log();
  log.set_capture(true);
  for (const Case& c : cases) {
    PhysicsWorld world;
    // Emptied for each case, so that the single line expected below comes from this case's
    // refusal.
    log.clear_capture();
    const ColliderId id = world.add_collider(c.desc, c.position, c.rotation);
    EXPECT_TRUE(id.is_null()) << c.name;
    EXPECT_EQ(world.collider_count(), 0u) << c.name;
    ASSERT_EQ(log.captured().size(), 1u) << c.name;
    EXPECT_NE(log.captured()[0].find("collider refused"), std::string::npos) << c.name;
  }
  log.set_capture(false);
  log.clear_capture();
}

TEST(PhysicsColliders, PoseAndMaterialAreKept) {
  PhysicsWorld world;
  ColliderDesc d = box({1, 1, 1});
  d.material = "Player";
  // The quaternion has w first and length 2; dividing by that length gives exactly (1, 0, 0, 0),
  // which is why the check below can use equality.
  const ColliderId id = world.add_collider(d, {1, 2, 3}, glm::quat(2, 0, 0, 0));
  EXPECT_EQ(world.material(id), "Player");
  EXPECT_EQ(world.position(id), glm::vec3(1, 2, 3));
  // Rotations are stored normalised.
  EXPECT_EQ(world.rotation(id), glm::quat(1, 0, 0, 0));

  const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  EXPECT_TRUE(world.set_pose(id, {4, 5, 6}, turned));
  EXPECT_FALSE(world.set_pose(id, {std::nanf(""), 0, 0}, turned));
  EXPECT_EQ(world.position(id), glm::vec3(4, 5, 6));
  // A quaternion and its negation are the same rotation, so the dot product may be near 1 or -1;
  // the margin allows for rounding.
  EXPECT_GT(std::abs(glm::dot(*world.rotation(id), turned)), 1.0f - 1e-6f);
}

}  // namespace
}  // namespace engine
