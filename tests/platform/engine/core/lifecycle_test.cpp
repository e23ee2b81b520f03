/*
 * Checks the order in which a world calls its behaviours and what happens when they are switched
 * off, destroyed or fail. Probes write a tagged line to a shared journal for each call, and the
 * tests compare those lines after running frames. Activation changes are logged at once, while
 * destruction waits for the end of a frame, so many tests clear the journal between a change and
 * the frame they look at.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/log.hpp"
#include "probe.hpp"

using engine::World;
using test::Journal;
using test::Probe;

namespace {

// Makes an object with one Probe that is wired to the journal before it wakes. Awake waits for the
// build scope to close on return; without the scope it would run inside add_component, with no
// journal or tag set yet.
Probe& add_probe(World& w, Journal& j, const std::string& tag,
                 engine::Transform* parent = nullptr) {
  engine::World::BuildScope scope(w);
  auto& g = w.create_object(tag, parent);
  auto& p = g.add_component<Probe>();
  p.journal = &j;
  p.tag = tag;
  return p;
}

TEST(Lifecycle, CallsRunInOrderAcrossFramesAndPhases) {
  World w;
  Journal j;
  add_probe(w, j, "a");
  add_probe(w, j, "b");
  // Each object wakes and is enabled as its own scope closes, before any frame has run.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
  j.lines.clear();
  w.run_frame(1.f / 60);
  // Frames go phase by phase, not object by object: every start, then every update, then every
  // late update, each in creation order.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update",
                                               "a:late", "b:late"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  World w;
  Journal j;
  auto& p = add_probe(w, j, "a");
  j.lines.clear();
  p.scene_object().set_active(false);
  // The disable is logged by set_active itself, with no frame run in between.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:disable"}));
  w.run_frame(0.1f);
  EXPECT_EQ(j.lines.size(), 1u) << "an inactive object gets no start or update";
  p.scene_object().set_active(true);
  w.run_frame(0.1f);
  // Start was still owed, as the object was inactive for its first frame, so it comes in the first
  // active one. Awake is not repeated.
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"a:disable", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndStopsTheirRoutines) {
  World w;
  Journal j;
  auto& parent = add_probe(w, j, "p");
  auto& child = add_probe(w, j, "c", &parent.transform());
  w.run_frame(0.1f);
  EXPECT_TRUE(child.scene_object().active_in_hierarchy());
  parent.scene_object().set_active(false);
  EXPECT_FALSE(child.scene_object().active_in_hierarchy());
  // The child's own flag is untouched; only its state in the hierarchy follows the parent.
  // Switching the parent back on can therefore restore it.
  EXPECT_TRUE(child.scene_object().active_self());
  EXPECT_EQ(j.lines.back(), "c:disable");
}

TEST(Lifecycle, DestroyIsQueuedUntilEndOfFrame) {
  World w;
  Journal j;
  auto& p = add_probe(w, j, "a");
  engine::Handle<Probe> h(&p);
  w.run_frame(0.1f);
  j.lines.clear();
  w.destroy(p.scene_object());
  EXPECT_TRUE(h.alive()) << "still there until the end of the frame";
  w.run_frame(0.1f);
  EXPECT_FALSE(h.alive());
  // A queued object still gets its whole last frame, and disable and destroy follow after the late
  // updates.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:update", "a:late", "a:disable", "a:destroy"}));
  EXPECT_TRUE(w.behaviours_of("Probe").empty());
}

// A behaviour destroyed on its own, not with its object, leaves the update list before it is
// freed (a sanitised build reads freed memory otherwise); its object and the behaviour beside it
// go on.
TEST(Lifecycle, ABehaviourDestroyedAloneLeavesTheFrameAndItsObjectGoesOn) {
  World w;
  Journal j;
  auto& kept = add_probe(w, j, "kept");
  auto& gone = kept.scene_object().add_component<Probe>();
  gone.journal = &j;
  gone.tag = "gone";
  engine::Handle<Probe> h(&gone);
  w.run_frame(0.1f);
  j.lines.clear();
  w.destroy(gone);
  w.run_frame(0.1f);
  EXPECT_FALSE(h.alive());
  EXPECT_EQ(j.lines, (std::vector<std::string>{"kept:update", "gone:update", "kept:late",
                                               "gone:late", "gone:disable", "gone:destroy"}));
  j.lines.clear();
  w.run_frame(0.1f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"kept:update", "kept:late"}));
  EXPECT_EQ(kept.scene_object().get_component<Probe>(), &kept);
  EXPECT_EQ(w.behaviours_of("Probe").size(), 1u);
}

TEST(Lifecycle, DisablingAComponentSkipsItsUpdatesButKeepsIt) {
  World w;
  Journal j;
  auto& p = add_probe(w, j, "a");
  w.run_frame(0.1f);
  p.set_enabled(false);
  j.lines.clear();
  w.run_frame(0.1f);
  EXPECT_TRUE(j.lines.empty());
  p.set_enabled(true);
  w.run_frame(0.1f);
  // The enable comes from set_enabled and the rest from the frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:enable", "a:update", "a:late"}))
      << "start runs once only";
}

// Counts a step on each side of a call through its handle, so the total tells where an update
// stopped: a live target adds 2, a missing one adds 1.
class Faulty : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> target;
  int steps = 0;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<Faulty>("Faulty").field("target", &Faulty::target).build();
    return info;
  }

 protected:
  void update() override {
    ++steps;
    target->set_name("never");  // gone: ends the update here
    ++steps;
  }
};

TEST(Lifecycle, MissingReferenceEndsTheOperationLogsOnceAndTheFrameGoesOn) {
  World w;
  Journal j;
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  auto& gone = w.create_object("gone");
  auto& f = w.create_object("f").add_component<Faulty>();
  f.target = &gone;
  // Made after the faulty object, so its update comes later in the same frame and would be lost if
  // the failure ended the phase.
  auto& after = add_probe(w, j, "after");
  w.destroy(gone);
  w.run_frame(0.1f);  // gone is removed at the end of this frame
  w.run_frame(0.1f);
  // Frame one adds 2 because the queued target is still there; frame two adds 1 before the throw,
  // giving 3.
  EXPECT_EQ(f.steps, 3) << "both steps while the target lives out its last frame, then only "
                           "the step before the failure";
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "after:update"), 2)
      << "later behaviours still update";
  const auto& log = engine::debug_log().captured();
  ASSERT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.find("missing reference") != std::string::npos;
                          }),
            1);
  // The entry names the class, the object and the phase, and being last it shows that nothing else
  // was logged after it.
  EXPECT_NE(log.back().find("Faulty on \"f\" (update)"), std::string::npos) << log.back();
  (void)after;
  engine::debug_log().set_capture(false);
}

TEST(Lifecycle, FieldTableReadsAndSetsByName) {
  World w;
  auto& p = w.create_object("x").add_component<Probe>();
  const auto* speed = p.class_info().field("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_FLOAT_EQ(std::get<float>(speed->get(p)), 1.5f);
  // A double is accepted for a float field and converted, whereas the integer given to the string
  // field below is refused and set returns false.
  EXPECT_TRUE(speed->set(p, engine::FieldValue(2.0)));
  EXPECT_FLOAT_EQ(p.speed, 2.f);
  EXPECT_TRUE(p.class_info().field("tag")->set(p, engine::FieldValue(std::string("hi"))));
  EXPECT_EQ(p.tag, "hi");
  EXPECT_FALSE(p.class_info().field("tag")->set(p, engine::FieldValue(3)));
  EXPECT_TRUE(w.call_operation(p, "Add", 4));
  EXPECT_EQ(p.counter, 4);
  // An unknown operation name is reported by the return value, not by an exception.
  EXPECT_FALSE(w.call_operation(p, "NoSuchOperation"));
}

}  // namespace
