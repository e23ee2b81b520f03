/*
 * Checks the two ways a character's body can end: as a ragdoll that lies for a while and is then
 * removed, or replaced at once by a copy of a dead model. Hooks and log are watched together,
 * since note() stores each hook with the latest log line before it, so one list shows the order of
 * the log line, the kill and the death. The last test reaches the ragdoll path through a weapon's
 * shot instead of a direct call.
 */
#include <string>
#include <vector>

#include "rig.hpp"

namespace kit_test {
namespace {

struct Deaths : Rig {
  engine::SceneObject* animal = nullptr;
  kit::CharacterHealth* health = nullptr;
  std::vector<std::string> events;  // hooks in the order they ran, with the log lines before them

  void SetUp() override {
    Rig::SetUp();
    animal = &add_box("Animal", 5.f);
    health = &animal->add_component<kit::CharacterHealth>();
    health->hitPoints = 50.f;
    health->on_ragdoll_kill = [this] { note("kill"); };
    health->on_death = [this] { note("death"); };
    frames();
    // Lines written during start-up would otherwise be taken for the line before the first hook.
    engine::debug_log().clear_capture();
  }
  // With nothing logged yet the entry is the bare name, as in "death"; once "Die" is the latest
  // line it reads "death after Die".
  void note(const std::string& what) {
    const auto& lines = engine::debug_log().captured();
    events.push_back(what + (lines.empty() ? "" : " after " + lines.back()));
  }
};

TEST_F(Deaths, RagdollWritesDieBeforeTheKillHookThenLimpsAndIsRemovedLater) {
  health->removeBodyDelay = 1.f;
  // The handle can be asked whether the object still exists, which the plain pointer cannot once
  // the body is removed.
  const engine::Handle<engine::SceneObject> body(animal);
  health->apply_damage(30.f);
  EXPECT_TRUE(events.empty());
  health->apply_damage(20.f);  // exactly 0 kills
  EXPECT_EQ(events, (std::vector<std::string>{"kill after Die", "death after Die"}));
  EXPECT_EQ(count_line("Die"), 1);
  EXPECT_TRUE(health->dead());

  health->apply_damage(20.f);
  EXPECT_EQ(events.size(), 2u) << "the dead die once";
  EXPECT_FALSE(animal->get_component<engine::Collider>()->in_world()) << "shots pass the body";
  // 19 frames fall short of the delay of 1 s and two more go past it, so the body is checked on
  // both sides of its removal.
  frames(19);
  EXPECT_TRUE(body.alive());
  frames(2);
  EXPECT_FALSE(body.alive());
}

TEST_F(Deaths, DeadModelPathSwapsTheBodyAndReportsNoKill) {
  engine::SceneObject& carcass = world.create_object("Carcass");
  carcass.set_active(false);
  health->ragdoll = false;
  health->deadModel = &carcass;
  animal->transform().set_position({2.f, 0.f, 3.f});
  const engine::Handle<engine::SceneObject> body(animal);
  health->apply_damage(80.f);
  // The bare name shows that neither a kill hook nor a log line came before the death on this
  // path.
  EXPECT_EQ(events, std::vector<std::string>{"death"});
  EXPECT_EQ(count_line("Die"), 0);
  frames();
  EXPECT_FALSE(body.alive());
  int copies = 0;
  for (const auto& g : world.objects()) {
    // The copy has the template's name, so the template is left out by address; otherwise two
    // would be counted.
    if (g.get() == &carcass || g->name() != "Carcass") continue;
    ++copies;
    EXPECT_TRUE(g->active_self());
    const glm::vec3 p = g->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.f);
    EXPECT_FLOAT_EQ(p.z, 3.f);
  }
  EXPECT_EQ(copies, 1);
  EXPECT_FALSE(carcass.active_self()) << "the template stays as it was";
}

TEST_F(Deaths, APlayersShotThatKillsCountsThroughTheHitHookAndTheRagdoll) {
  kit::Weapon& w = add_weapon(true, 5, 0);
  // Equal to the animal's 50 hit points, so the one shot kills.
  w.damage = 50.f;
  w.on_hit = [&](engine::SceneObject&) {
    note("hit");
    return true;
  };
  frames();
  ASSERT_TRUE(w.fire());
  // "hit" has no log line behind it: the weapon's hook runs before the damage that writes "Die".
  EXPECT_EQ(events, (std::vector<std::string>{"hit", "kill after Die", "death after Die"}));
}

}  // namespace
}  // namespace kit_test
