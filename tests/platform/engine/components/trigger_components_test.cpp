// Trigger reports through the physics phase: to the trigger's behaviours and to the other
// object's, however the other object comes and goes.

#include <algorithm>
#include <functional>

#include "platform/engine/log/log.hpp"

#include "tests/platform/engine/components/components_fixture.hpp"

namespace test {
namespace {

using Lines = std::vector<std::string>;

// Puts a trigger box at the origin and a plain box at x=5, clear of each other, each with a log
// whose lines start with V or W. Tests move the walker to x=0.5 to bring it inside the volume and
// back to x=5 to take it out.
class TriggerComponentsTest : public ComponentsTest {
 protected:
  void SetUp() override {
    volume = &make("volume", {0, 0, 0});
    box(*volume, glm::vec3(1.0f), true);
    log_on(*volume, "V");
    walker = &make("walker", {5, 0, 0});
    box(*walker);
    log_on(*walker, "W");
    // One frame runs while the two are apart, so a later move into the volume is a change that has
    // to be reported.
    frames(1);
  }

  // Some tests point these at fresh objects. The objects made here then stay in the world, too far
  // away to add lines.
  engine::SceneObject* volume = nullptr;
  engine::SceneObject* walker = nullptr;
};

TEST_F(TriggerComponentsTest, EnterAndLeaveReachBothObjectsOnce) {
  walker->transform().set_position({0.5f, 0, 0});
  // One frame is enough for the report, as the later tests rely on; the other two would show up a
  // repeated enter.
  frames(3);
  EXPECT_EQ(take_lines(), (Lines{"V:enter:walker", "W:enter:volume"}));
  walker->transform().set_position({5, 0, 0});
  frames(3);
  EXPECT_EQ(take_lines(), (Lines{"V:leave:walker", "W:leave:volume"}));
}

// Each way of leaving gives one leave to the trigger, and the walker's behaviours hear it
// only while they are still running.
struct LeaveCase {
  const char* name;
  std::function<void(engine::World&, engine::SceneObject&)> leave;
  Lines expected;
};

TEST_F(TriggerComponentsTest, WalkerLeavesHoweverItGoes) {
  const LeaveCase cases[] = {
      {"deactivated",
       [](engine::World&, engine::SceneObject& g) { g.set_active(false); },
       {"V:leave:walker"}},
      {"collider disabled",
       [](engine::World&, engine::SceneObject& g) {
         // Only the collider stops. The walker and its log keep running, so this case expects the
         // W line too.
         g.get_component<engine::Collider>()->set_enabled(false);
       },
       {"V:leave:walker", "W:leave:volume"}},
      {"destroyed",
       [](engine::World& w, engine::SceneObject& g) { w.destroy(g); },
       {"V:leave:walker"}},
      {"collider destroyed",
       [](engine::World& w, engine::SceneObject& g) {
         w.destroy(*g.get_component<engine::Collider>());
       },
       {"V:leave:walker"}},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own walker, made already inside the volume, because the case before may
    // have freed the last one. The name stays the same so that the expected lines do too.
    walker = &make("walker", {0.5f, 0, 0});
    const engine::Handle<engine::SceneObject> walker_handle(walker);
    box(*walker);
    log_on(*walker, "W");
    frames(1);
    EXPECT_EQ(take_lines(), (Lines{"V:enter:walker", "W:enter:volume"}));
    c.leave(world, *walker);
    frames(3);
    EXPECT_EQ(take_lines(), c.expected);
    // Reporting the leave is not enough: the pair itself must be dropped, or it would outlive the
    // collider it refers to.
    EXPECT_EQ(physics().touching_pair_count(), 0u);
    // The "destroyed" case has freed the walker already: only a handle can tell.
    if (walker_handle.alive()) world.destroy(*walker_handle);
    // Destruction is queued, so a frame has to pass before the walker is gone. Whatever that frame
    // logs is thrown away, and the next case starts with no lines.
    frames(1);
    take_lines();
  }
}

TEST_F(TriggerComponentsTest, ReactivatedWalkerEntersAgain) {
  walker->transform().set_position({0.5f, 0, 0});
  frames(1);
  take_lines();
  walker->set_active(false);
  frames(1);
  walker->set_active(true);
  frames(2);
  // Both changes are read together, which also checks their order. The leave has no W line because
  // the walker was inactive when it was reported; the second enter reaches both again.
  EXPECT_EQ(take_lines(), (Lines{"V:leave:walker", "V:enter:walker", "W:enter:volume"}));
}

TEST_F(TriggerComponentsTest, WalkerHearsWhenTheTriggerGoes) {
  struct Case {
    const char* name;
    std::function<void(engine::World&, engine::SceneObject&)> remove;
  };
  const Case cases[] = {
      {"deactivated", [](engine::World&, engine::SceneObject& g) { g.set_active(false); }},
      {"destroyed", [](engine::World& w, engine::SceneObject& g) { w.destroy(g); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new volume stands at x=20, away from the one at the origin, so the walker touches one
    // trigger at a time.
    volume = &make("volume", {20, 0, 0});
    const engine::Handle<engine::SceneObject> volume_handle(volume);
    box(*volume, glm::vec3(1.0f), true);
    log_on(*volume, "V");
    walker->transform().set_position({20, 0, 0});
    frames(1);
    EXPECT_EQ(take_lines(), (Lines{"V:enter:walker", "W:enter:volume"}));
    c.remove(world, *volume);
    frames(3);
    // The mirror of the walker's cases: the trigger that went hears nothing, while the walker,
    // still running, gets its leave.
    EXPECT_EQ(take_lines(), Lines{"W:leave:volume"});
    // The "destroyed" case has freed the volume already: only a handle can tell.
    if (volume_handle.alive()) world.destroy(*volume_handle);
    // Moves the walker out so that the next case again starts with a real entry.
    walker->transform().set_position({5, 0, 0});
    frames(1);
  }
}

// With a trigger on both sides, each object could be told twice, once as the trigger and once as
// the other party. One line each is expected.
TEST_F(TriggerComponentsTest, TwoTriggersHearOfEachOtherOncePerObject) {
  engine::SceneObject& other = make("other", {30, 0, 0});
  box(other, glm::vec3(0.5f), true);
  log_on(other, "O");
  other.transform().set_position({0.5f, 0, 0});
  frames(1);
  Lines got = take_lines();
  // The order between two triggers is not part of the rule, so the lines are sorted before
  // comparing.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Lines{"O:enter:volume", "V:enter:other"}));
}

TEST_F(TriggerComponentsTest, CollidersOfOneObjectDoNotReportEachOther) {
  box(*volume, glm::vec3(0.5f));  // a solid part inside the object's own volume
  frames(2);
  EXPECT_TRUE(take_lines().empty());
}

// A handler that throws the engine error is logged and the others still hear.
class ThrowingLog : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<ThrowingLog>("ThrowingLog").build();
    return info;
  }

 protected:
  void on_trigger_enter(engine::Collider&) override {
    throw engine::MissingReference("reference to a destroyed object");
  }
};

TEST_F(TriggerComponentsTest, FailingHandlerDoesNotStopTheReports) {
  // Sits on the same object as the V log, so the throw happens among handlers that must still be
  // called.
  volume->add_component<ThrowingLog>();
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  walker->transform().set_position({0.5f, 0, 0});
  frames(1);
  EXPECT_EQ(take_lines(), (Lines{"V:enter:walker", "W:enter:volume"}));
  const auto& logged = engine::debug_log().captured();
  // One entry is expected: the failure is logged, and only once.
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("trigger enter") != l.npos; }),
            1);
  // The log outlives this test, so capture is switched off again for those that follow.
  engine::debug_log().set_capture(false);
}

}  // namespace
}  // namespace test
