/*
 * Drives an animal's hit handler in a real level scene and checks what each hit does to its
 * health, the log, the kill count and the carcass left behind. The fixture plays the level until
 * the spawner is active, then picks one animal under it. Tests set that animal's health and
 * damage, call Get_Damage directly, and step frames wherever an effect is delayed, such as removal
 * or level completion.
 */
#include <gtest/gtest.h>

#include "game/level/ai_damaged.hpp"
#include "game/level/body_removing.hpp"
#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"

namespace {

using test::LevelWorld;

// Values index the controller's Panels through lw.shown, so their order matters: kComplete must
// stay 4.
enum Panel { kIntro, kHud, kPause, kFailed, kComplete, kSaveLife, kLoading, kOverlay };

// A level in play with the animals out.
struct Hunt : ::testing::Test {
  // With Level preset to 2 the kill goal is 3, which the counter texts below rely on.
  LevelWorld lw{7, {{"Level", 2}}};
  game::Ai_Damaged* animal = nullptr;

  void SetUp() override {
    lw.to_play();
    lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
    animal = lw.gc().Enemyspawner->get_component_in_children<game::Ai_Damaged>();
    ASSERT_NE(animal, nullptr);
    lw.frame();
    // Drops start-up lines so that log checks see only what the hits write.
    engine::debug_log().clear_capture();
  }
  // Carcass copies: live roots carrying bodyRemoving.
  std::vector<engine::SceneObject*> carcasses() const {
    std::vector<engine::SceneObject*> out;
    // A bodyRemoving that still has a parent is skipped; only root objects count as carcasses.
    for (auto* b : lw.world.behaviours_of("bodyRemoving"))
      if (b->transform().parent() == nullptr) out.push_back(&b->scene_object());
    return out;
  }
};

TEST_F(Hunt, HitsCountDownAndTheKillingHitLeavesACarcass) {
  animal->My_Health = 10.f;
  animal->Damage = 4.f;
  // A turned animal shows that the carcass takes its position but not its rotation, which stays
  // identity.
  animal->transform().set_rotation(glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f)));
  const glm::vec3 where = animal->transform().position();
  // The handle can still be asked whether the object is alive after the frame destroys it, when
  // the raw animal pointer must not be used.
  const engine::Handle<engine::SceneObject> body = &animal->scene_object();
  struct Hit {
    float health_after;
    std::vector<std::string> log;
  };
  // From 10 at 4 a hit: 6, 2, then -2, and only the hit that takes health to zero or below logs "
  // 3".
  const Hit hits[] = {{6.f, {" 1", " 2"}}, {2.f, {" 1", " 2"}}, {-2.f, {" 1", " 2", " 3"}}};
  for (const Hit& h : hits) {
    engine::debug_log().clear_capture();
    animal->Get_Damage();
    EXPECT_TRUE(animal->Im_Hit);
    EXPECT_EQ(animal->My_Health, h.health_after);
    EXPECT_EQ(lw.log(), h.log);
  }
  game::GameController& gc = lw.gc();
  EXPECT_EQ(gc.Enemieskilled, 1);
  EXPECT_EQ(gc.Enemytextfield->text, "1 / 3");
  const auto left = carcasses();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0]->active_in_hierarchy());
  EXPECT_EQ(left[0]->transform().position(), where);
  EXPECT_EQ(left[0]->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_TRUE(body.alive()) << "the animal goes at the end of the frame";
  lw.frame();
  EXPECT_FALSE(body.alive());
  EXPECT_EQ(carcasses().size(), 1u);
}

TEST_F(Hunt, HitsOnADeadAnimalOnlyLogAndRaiseTheFlag) {
  struct Case {
    const char* name;
    float health;
    int hits_before;
  };
  // Health at 0 from the start; and more hits in the frame of the kill.
  for (const Case c : {Case{"health 0", 0.f, 0}, Case{"already killed", 4.f, 1}}) {
    SCOPED_TRACE(c.name);
    const auto carcasses_before = carcasses().size();
    const std::int32_t kills_before = lw.gc().Enemieskilled;
    animal->My_Health = c.health;
    animal->Damage = 4.f;
    for (int i = 0; i < c.hits_before; ++i) animal->Get_Damage();
    // Cleared so that the check below proves the last hit raised it, not an earlier one.
    animal->Im_Hit = false;
    engine::debug_log().clear_capture();
    animal->Get_Damage();
    EXPECT_EQ(lw.log(), std::vector<std::string>{" 1"});
    EXPECT_TRUE(animal->Im_Hit);
    // The extra hit takes nothing off: 4 - 4 * 1 leaves 0 in the second case.
    EXPECT_EQ(animal->My_Health, c.health - 4.f * static_cast<float>(c.hits_before));
    EXPECT_EQ(lw.gc().Enemieskilled, kills_before + c.hits_before);
    EXPECT_EQ(carcasses().size(), carcasses_before + static_cast<std::size_t>(c.hits_before));
  }
}

TEST_F(Hunt, TheCarcassGoesAfterFiveSecondsOfPlayNotCountingPauses) {
  animal->My_Health = 1.f;
  animal->Damage = 1.f;
  animal->Get_Damage();
  ASSERT_EQ(carcasses().size(), 1u);
  const engine::Handle<engine::SceneObject> carcass = carcasses()[0];
  lw.run(2.f);
  lw.gc().Pause();
  lw.run(30.f);
  EXPECT_TRUE(carcass.alive());
  lw.gc().Resume();
  // The 2 s before the pause plus 12 frames of 0.25 s make 5 s.
  EXPECT_EQ(lw.frames_until([&] { return !carcass.alive(); }), 12);
}

TEST_F(Hunt, AKillThatReachesTheGoalCompletesTheLevel) {
  lw.gc().Enemieskilled = 2;
  animal->My_Health = 1.f;
  animal->Damage = 1.f;
  animal->Get_Damage();
  EXPECT_EQ(lw.gc().Enemytextfield->text, "3 / 3");
  // The next frame's check schedules Complete 3 s on.
  EXPECT_EQ(lw.frames_until([&] { return lw.shown(kComplete); }), 13);
}

// A kill reported after the controller is gone ends at that step: the
// carcass is left, the animal stays.
TEST_F(Hunt, AKillWithNoControllerEndsAfterTheCarcass) {
  const engine::Handle<engine::SceneObject> body = &animal->scene_object();
  lw.world.destroy(lw.gc().scene_object());
  lw.frame();
  // From here lw.gc() would throw, so the test avoids it.
  ASSERT_FALSE(game::GameController::_instance.alive());
  animal->My_Health = 1.f;
  animal->Damage = 1.f;
  EXPECT_TRUE(lw.world.call_operation(*animal, "Get_Damage"));
  EXPECT_EQ(carcasses().size(), 1u);
  lw.frame();
  EXPECT_TRUE(body.alive());
}

}  // namespace
