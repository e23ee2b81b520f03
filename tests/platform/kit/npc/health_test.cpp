/*
 * Checks what a blow does to an NPC: the hit points it costs, whom the struck agent turns on, and
 * what death shuts down. The tests strike through apply_damage, whose optional second argument is
 * the scene object the blow came from, and then read the agent's target fields and traits, which
 * the hit writes. The first three tests share the boar that SetUp places. The death test builds
 * its own agent through a spawner, so that registry, spawner, routine, sound and navigation can
 * all be seen to let go of it.
 */
#include <string>
#include <vector>

#include "npc_fixture.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/npc_spawner.hpp"

namespace npc_test {
namespace {

struct Hits : NpcWorld {
  FakeAgent* boar = nullptr;
  kit::CharacterHealth* health = nullptr;

  void SetUp() override {
    // The base has to run first: it creates the registry in which agent() lists the boar.
    NpcWorld::SetUp();
    add_player({0.f, 0.f, -5.f});
    boar = &agent("Boar", 2, {0.f, 0.f, 0.f});
    health = &boar->scene_object().add_component<kit::CharacterHealth>();
    health->hitPoints = 100.f;
    frames();
  }
};

TEST_F(Hits, EveryHitStampsTheTimeAndTheFirstTurnsTheAgentOnThePlayer) {
  health->apply_damage(10.f, player);
  EXPECT_FLOAT_EQ(boar->attackedTime, static_cast<float>(now()));
  EXPECT_EQ(boar->target.get(), player);
  EXPECT_EQ(boar->targetAgent, nullptr);
  // For a player the aim height is a quarter of the movement capsule's height; for another agent,
  // further down, it is that agent's own eyeHeight.
  EXPECT_FLOAT_EQ(boar->targetEyeHeight, 0.25f * walker->capsuleHeight);
  EXPECT_TRUE(boar->playerAttacked);
  EXPECT_TRUE(boar->traits.damaged);

  // Until `damaged` is cleared, later hits only stamp the time.
  FakeAgent& wolf = agent("Wolf", 3, {4.f, 0.f, 0.f});
  // Four frames of 0.05 s move the clock on, so the second stamp cannot pass on the strength of
  // the first.
  frames(4);
  health->apply_damage(10.f, &wolf.scene_object());
  EXPECT_FLOAT_EQ(boar->attackedTime, static_cast<float>(now()));
  EXPECT_EQ(boar->target.get(), player);

  boar->traits.damaged = false;
  health->apply_damage(10.f, &wolf.scene_object());
  EXPECT_EQ(boar->targetAgent, &wolf);
  EXPECT_FLOAT_EQ(boar->targetEyeHeight, wolf.traits.eyeHeight);
  // Three hits of 10 from 100 leave 70: the hit that changed no target still cost its points.
  EXPECT_FLOAT_EQ(health->hitPoints, 70.f);
}

TEST_F(Hits, WhoDoesNotTurnTheAgent) {
  struct Row {
    const char* name;
    bool hunter;
    bool ignore_friendly_fire;
    bool from_player;
    // Read only when from_player is false; a negative number then means that the hit names nobody.
    std::int32_t attacker_faction;
  };
  for (const Row row :
       {Row{"a hunter", true, false, true, 0}, Row{"ignored fire", false, true, true, 0},
        Row{"its own faction", false, false, false, 2},
        Row{"no attacker", false, false, false, -1}}) {
    SCOPED_TRACE(row.name);
    // Fresh traits for each row, since the same boar takes all the hits. Faction 2 goes back in
    // because the row with a kin of faction 2 depends on it.
    boar->traits = kit::NpcTraits{};
    boar->traits.factionNum = 2;
    boar->traits.huntPlayer = row.hunter;
    boar->traits.ignoreFriendlyFire = row.ignore_friendly_fire;
    boar->target.reset();
    // No frame runs between the rows, so the clock stands still. Without this reset the stamp left
    // by one row would satisfy the check in the next.
    boar->attackedTime = -16.f;
    engine::SceneObject* attacker = nullptr;
    if (row.from_player)
      attacker = player;
    else if (row.attacker_faction >= 0)
      attacker = &agent("Kin", row.attacker_faction, {1.f, 0.f, 0.f}).scene_object();
    health->apply_damage(1.f, attacker);
    EXPECT_TRUE(boar->target.empty());
    EXPECT_FALSE(boar->traits.damaged);
    EXPECT_FALSE(boar->playerAttacked);
    EXPECT_EQ(boar->attackedTime, static_cast<float>(now())) << "every hit stamps the time";
  }
}

TEST_F(Hits, APlayersHitFromTheBlindZoneTakesMore) {
  // The player's 10 counts as 10 x 2 = 20 and leaves 80. The wolf's 10 counts once and leaves 70,
  // although playerIsBehind is still set.
  health->behindDamageFactor = 2.f;
  boar->traits.playerIsBehind = true;
  health->apply_damage(10.f, player);
  EXPECT_FLOAT_EQ(health->hitPoints, 80.f);
  FakeAgent& wolf = agent("Wolf", 3, {4.f, 0.f, 0.f});
  health->apply_damage(10.f, &wolf.scene_object());
  EXPECT_FLOAT_EQ(health->hitPoints, 70.f) << "only the player's hits";
}

TEST_F(Hits, DeathStopsTheAgentAndTakesItOutOfItsRegistryAndSpawner) {
  engine::SceneObject& sp = world.create_object("Spawner");
  auto& spawner = sp.add_component<kit::NpcSpawner>();
  engine::SceneObject& prefab = world.create_object("Template");
  prefab.set_active(false);
  prefab.add_component<FakeAgent>();
  prefab.add_component<kit::CharacterHealth>().hitPoints = 10.f;
  prefab.add_component<engine::NavAgent>();
  spawner.NPCPrefab = &prefab;
  engine::SceneObject& copy = *spawner.Spawn();
  FakeAgent& a = *copy.get_component<FakeAgent>();
  // The copy is listed by hand here, so that there is an entry for death to take out.
  a.registry = registry;
  registry->add(a);
  auto& vocal = copy.add_component<engine::AudioSourceComponent>();
  a.vocal = &vocal;
  vocal.play_one_shot(
      std::make_shared<engine::AudioClip>("growl", 1000, std::vector<float>(5000, 0.25f)));
  // The sound, like the routine and the spawner's count below, must be seen running first, or the
  // checks after the death would prove nothing.
  ASSERT_TRUE(vocal.is_playing());
  const engine::RoutineId turn =
      a.start_routine("RotateTowards", a.RotateTowards({}, 1.f, 1.f, false));
  ASSERT_TRUE(a.routine_running(turn));
  ASSERT_EQ(spawner.live_count(), 1);
  const std::size_t listed = registry->count();
  int deaths = 0, kills = 0;
  auto& h = *copy.get_component<kit::CharacterHealth>();
  // Runs inside apply_damage, before that call returns, so the locals it captures by reference are
  // still there.
  h.on_death = [&] {
    ++deaths;
    // By the time the death hook runs, the agent is already stopped.
    EXPECT_EQ(registry->count(), listed - 1);
    EXPECT_EQ(spawner.live_count(), 0);
  };
  h.on_ragdoll_kill = [&] { ++kills; };
  // More than the 10 hit points given to the template, so a single blow kills.
  h.apply_damage(25.f, player);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(vocal.is_playing());
  const engine::NavAgent* nav = copy.get_component<engine::NavAgent>();
  EXPECT_TRUE(nav->is_stopped);
  EXPECT_FALSE(nav->enabled());
  EXPECT_FALSE(a.routine_running(turn)) << "every routine of the agent ends";
  // The copy is struck again without a frame in between; a dead character must not run its death
  // hook a second time.
  h.apply_damage(25.f, player);
  EXPECT_EQ(deaths, 1) << "the dead die once";
}

}  // namespace
}  // namespace npc_test
