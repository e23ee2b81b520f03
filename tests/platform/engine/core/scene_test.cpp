#include <gtest/gtest.h>

#include "probe.hpp"

using engine::World;
using test::Probe;

namespace {

// Scene 0 holds a keeper (kept across loads) and a local object, both with a
// pending call and a running routine.
class Holder : public engine::Behaviour {
 public:
  int ticks = 0;
  int routine_steps = 0;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Holder>("Holder").build();
    return info;
  }
  void Tick() { ++ticks; }
  engine::Routine loop() {
    for (;;) {
      co_await engine::wait_seconds(0.1f);
      ++routine_steps;
    }
  }

 protected:
  void start() override {
    invoke(&Holder::Tick, "Tick", 0.5f);
    start_routine("loop", loop());
  }
};

struct Scenes : ::testing::Test {
  World w;
  engine::Handle<Holder> keeper, local;
  int builds0 = 0, builds1 = 0;
  void SetUp() override {
    w.scenes().add(0, "menu", [this](World& world) {
      ++builds0;
      auto& k = world.create_object("keeper");
      keeper = &k.add_component<Holder>();
      world.dont_destroy_on_load(k);
      local = &world.create_object("local").add_component<Holder>();
    });
    w.scenes().add(1, "level", [this](World& world) {
      ++builds1;
      world.create_object("level object");
    });
    w.load_scene_now(0);
    w.run_frame(0.05f);
  }
};

TEST_F(Scenes, LoadDropsTheOldScenesCallsAndRoutinesButKeepsPersistentOnes) {
  w.load_scene(1);
  EXPECT_EQ(w.current_scene(), 0) << "the load waits for the end of the frame";
  w.run_frame(0.05f);
  EXPECT_EQ(w.current_scene(), 1);
  EXPECT_FALSE(local.alive());
  ASSERT_TRUE(keeper.alive());
  EXPECT_NE(w.find("level object"), nullptr);
  EXPECT_EQ(w.find("local"), nullptr);
  for (int i = 0; i < 10; ++i) w.run_frame(0.1f);
  EXPECT_EQ(keeper->ticks, 1);
  EXPECT_GE(keeper->routine_steps, 9);
  EXPECT_EQ(w.routines().live_count(), 1u);
  EXPECT_NEAR(w.clock().time_since_load(), 1.0, 1e-5);
}

TEST_F(Scenes, ReloadBuildsAFreshSceneAndUnknownIndexStays) {
  w.load_scene(0);
  w.run_frame(0.f);
  EXPECT_EQ(builds0, 2);
  EXPECT_EQ(w.behaviours_of("Holder").size(), 3u) << "the kept one and the new scene's two";
  w.load_scene(7);
  w.run_frame(0.f);
  EXPECT_EQ(w.current_scene(), 0);
}

TEST_F(Scenes, FindByNameAndTagSeeActiveObjectsOnly) {
  auto& g = w.create_object("hidden");
  g.set_tag("Player");
  EXPECT_EQ(w.find_with_tag("Player"), &g);
  g.set_active(false);
  EXPECT_EQ(w.find("hidden"), nullptr);
  EXPECT_EQ(w.find_with_tag("Player"), nullptr);
  EXPECT_EQ(w.find_any("hidden"), &g);
}

TEST(Instantiate, CopiesTheHierarchyAndRemapsInnerReferences) {
  World w;
  auto& tmpl = w.create_object("animal");
  auto& model = w.create_object("model", &tmpl.transform());
  auto& outside = w.create_object("outside");
  auto& p = tmpl.add_component<Probe>();
  p.counter = 7;
  p.buddy = &model;
  p.items = {&model, &outside};
  tmpl.set_active(false);

  auto& copy = w.instantiate(tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  auto* cp = copy.get_component<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->counter, 7);
  EXPECT_FALSE(copy.active_self()) << "a copy of an inactive template is inactive";
  ASSERT_EQ(copy.transform().child_count(), 1u);
  EXPECT_EQ(cp->buddy.get(), &copy.transform().child(0).scene_object());
  EXPECT_EQ(cp->items[1].get(), &outside);
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
