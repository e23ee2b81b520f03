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

// The tag lists follow every way an object gets, changes and loses a tag, and keep
// creation order: the first tagged object found is the first made, not the first tagged.
TEST_F(Scenes, TaggedObjectsAreListedInCreationOrderUntilFreed) {
  const auto tagged = [&](std::string_view tag) {
    std::vector<std::string> names;
    for (const engine::SceneObject* g : w.objects_tagged(tag)) names.push_back(g->name());
    return names;
  };
  using Names = std::vector<std::string>;
  auto& first = w.create_object("first");
  auto& second = w.create_object("second");
  auto& template_root = w.create_object("template");
  auto& template_child = w.create_object("template child", &template_root.transform());
  second.set_tag("Usable");
  first.set_tag("Usable");
  EXPECT_EQ(tagged("Usable"), (Names{"first", "second"}));
  EXPECT_EQ(w.find_with_tag("Usable"), &first);

  template_child.set_tag("Usable");
  template_root.set_active(false);
  EXPECT_EQ(tagged("Usable"), (Names{"first", "second", "template child"})) << "inactive too";
  auto& copy = w.instantiate(template_root, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  copy.set_active(true);
  EXPECT_EQ(tagged("Usable"), (Names{"first", "second", "template child", "template child"}));

  first.set_tag("Player");
  EXPECT_EQ(tagged("Usable"), (Names{"second", "template child", "template child"}));
  EXPECT_EQ(tagged("Player"), Names{"first"});
  EXPECT_EQ(w.find_with_tag("Usable"), &second);
  first.set_tag(std::string(engine::kUntagged));
  EXPECT_TRUE(tagged("Player").empty());
  EXPECT_TRUE(tagged(engine::kUntagged).empty()) << "the default tag is not listed";
  ASSERT_NE(w.find_with_tag(engine::kUntagged), nullptr) << "but is still found";
  EXPECT_EQ(w.find_with_tag(engine::kUntagged)->tag(), engine::kUntagged);

  w.destroy(second);
  EXPECT_EQ(tagged("Usable").size(), 3u) << "listed until the end of the frame";
  EXPECT_EQ(w.find_with_tag("Usable"), &copy.transform().child(0).scene_object());
  w.run_frame(0.f);
  EXPECT_EQ(tagged("Usable"), (Names{"template child", "template child"}));
  w.destroy(copy);
  w.run_frame(0.f);
  EXPECT_EQ(tagged("Usable"), Names{"template child"}) << "a child goes with its parent";
}

// An interface some behaviours carry besides their base, as the kit's damage interface is.
class Marked {
 public:
  virtual ~Marked() = default;
};
class MarkedHolder : public Holder, public Marked {
 public:
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<MarkedHolder>("MarkedHolder").build();
    return info;
  }
};

// Objects remember the kinds of component they were found not to carry, until a component is
// added: every lookup must still find what is there, by its own class, a base or an interface,
// on the object or up its parents, also after a destroy and in a copy.
TEST(ComponentLookup, KindsFoundMissingAreFoundOnceAdded) {
  World w;
  auto& root = w.create_object("root");
  auto& child = w.create_object("child", &root.transform());
  child.add_component<Probe>();
  for (int ask = 0; ask < 2; ++ask) {  // the second time from memory
    EXPECT_EQ(child.get_component<Holder>(), nullptr);
    EXPECT_EQ(child.get_component<Marked>(), nullptr);
    EXPECT_EQ(child.get_component_in_parent<Marked>(), nullptr);
    EXPECT_NE(child.get_component<engine::Behaviour>(), nullptr);
  }
  auto& held = child.add_component<MarkedHolder>();
  EXPECT_EQ(child.get_component<Holder>(), &held);
  EXPECT_EQ(child.get_component<Marked>(), static_cast<Marked*>(&held));
  EXPECT_EQ(root.get_component<Marked>(), nullptr);
  auto& above = root.add_component<MarkedHolder>();
  EXPECT_EQ(root.get_component_in_children<Marked>(), static_cast<Marked*>(&above));

  w.destroy(held);
  w.run_frame(0.02f);
  EXPECT_EQ(child.get_component<Holder>(), nullptr);
  EXPECT_EQ(child.get_component_in_parent<Marked>(), static_cast<Marked*>(&above));

  // A copy of an object that lacked a kind carries it once a component of it is copied in.
  auto& lacking = w.create_object("lacking");
  EXPECT_EQ(lacking.get_component<Marked>(), nullptr);
  lacking.add_component<MarkedHolder>();
  auto& copy = w.instantiate(lacking, glm::vec3(0), glm::quat(1, 0, 0, 0));
  EXPECT_NE(copy.get_component<Marked>(), nullptr);
  EXPECT_NE(lacking.get_component<Marked>(), nullptr);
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
