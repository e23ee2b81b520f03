// The world's transform watch: each reader hears of every changed object once
// per take, independently of the other readers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/world.hpp"

namespace {

std::vector<engine::ObjectId> ids(const engine::TransformWatch::Taken& t) {
  return *t.objects;
}

bool has(const std::vector<engine::ObjectId>& list, const engine::SceneObject& g) {
  return std::count(list.begin(), list.end(), g.id()) == 1;
}

TEST(TransformWatch, ReadersTakeTheirOwnListsOfChangedObjects) {
  engine::World world{1};
  engine::TransformWatch& watch = world.transform_watch();
  const int a = watch.add_reader();
  const int b = watch.add_reader();
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  engine::SceneObject& x = world.create_object("x");
  engine::SceneObject& y = world.create_object("y");
  EXPECT_TRUE(watch.take(a, world).overflowed) << "a new reader refreshes everything first";
  EXPECT_TRUE(watch.take(b, world).overflowed);

  x.transform().set_position({1, 2, 3});
  x.transform().set_rotation(glm::quat(0, 0, 1, 0));  // twice changed, listed once
  y.set_layer(4);
  auto first = watch.take(a, world);
  ASSERT_FALSE(first.overflowed);
  EXPECT_EQ(first.objects->size(), 2u);
  EXPECT_TRUE(has(ids(first), x));
  EXPECT_TRUE(has(ids(first), y));
  EXPECT_TRUE(watch.take(a, world).objects->empty()) << "taken means seen";

  y.transform().set_local_scale({2, 2, 2});
  EXPECT_EQ(ids(watch.take(a, world)), std::vector<engine::ObjectId>{y.id()});
  // Reader b has not taken since before all of this.
  auto second = watch.take(b, world);
  EXPECT_EQ(second.objects->size(), 2u);
  EXPECT_TRUE(has(ids(second), x));
  EXPECT_TRUE(has(ids(second), y));

  watch.remove_reader(a, world);
  x.transform().set_position({0, 0, 0});
  EXPECT_EQ(ids(watch.take(b, world)), std::vector<engine::ObjectId>{x.id()});
  EXPECT_EQ(watch.add_reader(), a) << "a freed slot is reused";
  EXPECT_TRUE(watch.take(a, world).overflowed);
}

// A write that leaves a transform as it was is no change: not listed, not counted. A
// child's world rotation, written again, lands on the local one the last write left.
TEST(TransformWatch, WritesOfTheSameValuesAreNoChange) {
  engine::World world{1};
  engine::TransformWatch& watch = world.transform_watch();
  const int r = watch.add_reader();
  engine::SceneObject& parent = world.create_object("parent");
  engine::SceneObject& child = world.create_object("child", &parent.transform());
  parent.transform().set_position({1, 0, 0});
  parent.transform().set_rotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  child.transform().set_local_position({0, 0, 2});
  watch.take(r, world);

  engine::Transform& c = child.transform();
  const glm::vec3 position = c.local_position(), scale = c.local_scale();
  const glm::quat rotation = c.local_rotation();
  const std::uint64_t changes = engine::Transform::change_count();
  c.set_local_position(position);
  c.set_local_rotation(rotation);
  c.set_local_scale(scale);
  EXPECT_EQ(engine::Transform::change_count(), changes);
  EXPECT_TRUE(watch.take(r, world).objects->empty());
  // The same world rotation written again lands on the same local one.
  const glm::quat world_rotation = c.rotation();
  c.set_rotation(world_rotation);
  c.set_rotation(world_rotation);
  watch.take(r, world);
  c.set_rotation(world_rotation);
  EXPECT_TRUE(watch.take(r, world).objects->empty()) << "world rotation";
  // A real change still is one, and so is a zero's sign: what is kept is what was written.
  c.set_local_position({0, 0, 3});
  EXPECT_EQ(ids(watch.take(r, world)), std::vector<engine::ObjectId>{child.id()});
  c.set_local_position({-0.f, 0, 3});
  EXPECT_EQ(ids(watch.take(r, world)), std::vector<engine::ObjectId>{child.id()});
  EXPECT_TRUE(std::signbit(c.local_position().x));
}

TEST(TransformWatch, AReaderThatFallsTooFarBehindIsToldToRefreshEverything) {
  engine::World world{1};
  engine::TransformWatch& watch = world.transform_watch();
  const int r = watch.add_reader();
  std::vector<engine::SceneObject*> objects;
  for (std::size_t i = 0; i <= engine::TransformWatch::kMaxListed; ++i)
    objects.push_back(&world.create_object("o"));
  watch.take(r, world);
  for (engine::SceneObject* g : objects) g->transform().set_position({1, 0, 0});
  const auto behind = watch.take(r, world);
  EXPECT_TRUE(behind.overflowed);
  EXPECT_TRUE(behind.objects->empty());
  objects.front()->transform().set_position({2, 0, 0});
  const auto next = watch.take(r, world);
  EXPECT_FALSE(next.overflowed);
  EXPECT_EQ(ids(next), std::vector<engine::ObjectId>{objects.front()->id()})
      << "after the refresh, changes are listed again";
}

}  // namespace
