#include <gtest/gtest.h>

#include "probe.hpp"

using engine::Handle;
using engine::World;

namespace {

TEST(Handles, KnowWhenTheirObjectIsGoneAndNeverMatchASlotsNextOwner) {
  World w;
  auto& a = w.create_object("a");
  auto& comp = a.add_component<test::Probe>();
  Handle<engine::SceneObject> ha(&a);
  Handle<test::Probe> hc(&comp);
  // Found once before the destroy, and copied after: neither keeps what it found.
  ASSERT_EQ(ha.get(), &a);
  ASSERT_EQ(hc.get(), &comp);
  const Handle<test::Probe> hc_copy = hc;
  w.destroy(a);
  EXPECT_EQ(ha.get(), &a) << "queued, not yet gone";
  w.run_frame(0.f);
  EXPECT_FALSE(ha.alive());
  EXPECT_FALSE(hc.alive());
  EXPECT_FALSE(hc_copy.alive());
  EXPECT_THROW((void)ha->name(), engine::MissingReference);
  auto& b = w.create_object("b");  // likely reuses the freed slot
  EXPECT_FALSE(ha.alive());
  EXPECT_TRUE(Handle<engine::SceneObject>(&b).alive());
  EXPECT_TRUE(Handle<engine::SceneObject>().empty());
}

TEST(Handles, AComponentDestroyedAloneAndAnIdNotYetLiveAreSeenAsTheyAre) {
  World w;
  auto& a = w.create_object("a");
  auto& keep = a.add_component<test::Probe>();
  auto& drop = a.add_component<test::Probe>();
  const Handle<test::Probe> hk(&keep), hd(&drop);
  ASSERT_EQ(hk.get(), &keep);
  ASSERT_EQ(hd.get(), &drop);
  w.destroy(drop);
  w.run_frame(0.f);
  EXPECT_EQ(hk.get(), &keep);
  EXPECT_FALSE(hd.alive());
  // An id rebound before its object exists: the miss is not kept, so the object is
  // found once it is made (a freed slot is taken again with the next generation).
  auto& gone = w.create_object("gone");
  const engine::ObjectId was = gone.id();
  w.destroy(gone);
  w.run_frame(0.f);
  Handle<engine::SceneObject> ahead;
  ahead.rebind(&w, engine::ObjectId{was.index, was.generation + 1});
  EXPECT_FALSE(ahead.alive());
  auto& next = w.create_object("next");
  ASSERT_EQ(next.id().index, was.index);
  EXPECT_EQ(ahead.get(), &next);
  // Rebinding a handle that found one object finds the other.
  Handle<engine::SceneObject> h(&a);
  ASSERT_EQ(h.get(), &a);
  h.rebind(&w, next.id());
  EXPECT_EQ(h.get(), &next);
}

TEST(Handles, CheckedChildAndListAccessThrowTheEngineError) {
  World w;
  auto& a = w.create_object("a");
  w.create_object("kid", &a.transform());
  EXPECT_EQ(a.transform().child(0).scene_object().name(), "kid");
  EXPECT_THROW(a.transform().child(1), engine::MissingReference);
  EXPECT_THROW(a.transform().child(-1), engine::MissingReference);
  std::vector<int> list{1, 2};
  EXPECT_EQ(engine::at(list, 1), 2);
  EXPECT_THROW(engine::at(list, 2), engine::MissingReference);
}

TEST(Transforms, WorldPoseComposesThroughParentsAndSurvivesReparenting) {
  World w;
  auto& parent = w.create_object("parent");
  auto& child = w.create_object("child", &parent.transform());
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  child.transform().set_local_position({0, 0, 1});
  const glm::vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11.f, 1e-5f) << "+Z turned 90 degrees about Y points along +X";
  EXPECT_NEAR(p.z, 0.f, 1e-5f);
  child.transform().set_parent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 11.f, 1e-5f);
  EXPECT_NEAR(child.transform().euler_angles().y, 90.f, 1e-3f);
  EXPECT_EQ(parent.transform().child_count(), 0u);
  parent.transform().set_parent(&child.transform());
  child.transform().set_parent(&parent.transform());  // would make a cycle: refused
  EXPECT_EQ(child.transform().parent(), nullptr);
}

}  // namespace
