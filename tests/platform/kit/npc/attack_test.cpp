/*
 * Drives an NPC's attack by hand and checks who gets hurt. A wolf agent is given a target and
 * fire() is called directly; its result says whether a strike landed. Damage to the player shows
 * in the shared state and its health and death hooks, while damage to another NPC goes through
 * that one's health component and comes back as calls on its fake agent.
 */
#include <string>
#include <vector>

#include "npc_fixture.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/npc_attack.hpp"

namespace npc_test {
namespace {

// The wolf starts 2 m from the player with a range of 2.5, so it is in reach unless a test moves
// someone.
struct Attacking : NpcWorld {
  FakeAgent* wolf = nullptr;
  kit::NpcAttack* attack = nullptr;
  std::vector<float> health_reports;
  int deaths = 0;

  void SetUp() override {
    NpcWorld::SetUp();
    add_player({0.f, 0.f, 0.f});
    state->on_health_changed = [this](float f) { health_reports.push_back(f); };
    state->on_death = [this] { ++deaths; };
    wolf = &agent("Wolf", 2, {0.f, 0.f, 2.f});
    attack = &wolf->scene_object().add_component<kit::NpcAttack>();
    attack->range = 2.5f;
    attack->damage = 30.f;
    frames();
  }
};

TEST_F(Attacking, StrikesThePlayerOnlyWithinItsOwnRange) {
  struct Row {
    float distance;
    bool lands;
  };
  // The range is inclusive: exactly 2.5 m still lands.
  for (const Row row : {Row{2.4f, true}, Row{2.5f, true}, Row{2.6f, false}}) {
    SCOPED_TRACE(row.distance);
    state->hitPoints = 100.f;
    health_reports.clear();
    wolf->target = player;
    wolf->transform().set_position({0.f, 0.f, row.distance});
    player->transform().set_position({0.f, 0.f, 0.f});
    EXPECT_EQ(attack->fire(), row.lands);
    EXPECT_FLOAT_EQ(state->hitPoints, row.lands ? 70.f : 100.f);
    EXPECT_EQ(health_reports.size(), row.lands ? 1u : 0u) << "the player's health hook";
  }
}

TEST_F(Attacking, ALeanPointTargetHurtsThePlayerAndTheLastStrikeKills) {
  wolf->target = walker->leanPos;
  ASSERT_TRUE(wolf->target.alive());
  player->transform().set_position({0.f, 0.f, 0.f});
  walker->leanPos->transform().set_position({0.f, 1.5f, 0.5f});
  // Strikes of 30 take 100 down to 70, 40 and 10, and the fourth stops at 0 instead of -20. The
  // death hook must run just once.
  for (int i = 0; i < 4; ++i) attack->fire();
  EXPECT_FLOAT_EQ(state->hitPoints, 0.f);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(state->dead());
  EXPECT_FALSE(attack->fire()) << "the dead are not struck again";
}

TEST_F(Attacking, StrikesAnNpcThroughItsHealthWhichTurnsItOnTheAttacker) {
  FakeAgent& deer = agent("Deer", 3, {1.f, 0.f, 2.f});
  auto& health = deer.scene_object().add_component<kit::CharacterHealth>();
  health.hitPoints = 50.f;
  wolf->traits.eyeHeight = 0.7f;
  wolf->target = &deer.scene_object();
  EXPECT_TRUE(attack->fire());
  EXPECT_FLOAT_EQ(health.hitPoints, 20.f);
  EXPECT_EQ(deer.targetAgent, wolf);
  EXPECT_FLOAT_EQ(deer.targetEyeHeight, 0.7f);
  EXPECT_FLOAT_EQ(deer.attackedTime, static_cast<float>(now()));
}

TEST_F(Attacking, NoTargetOrTooSoonIsNoStrike) {
  EXPECT_FALSE(attack->fire());
  wolf->target = player;
  attack->minDelay = 1.f;
  EXPECT_TRUE(attack->fire());
  frames(10);  // 0.5 s
  EXPECT_FALSE(attack->fire());
  // At 0.05 s a frame, 21 frames make 1.05 s, just past the delay of 1 s.
  frames(11);
  player->transform().set_position({0.f, 0.f, 0.f});  // no ground here: it fell
  EXPECT_TRUE(attack->fire());
  EXPECT_FLOAT_EQ(state->hitPoints, 40.f);
}

}  // namespace
}  // namespace npc_test
