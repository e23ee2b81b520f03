// The agent's set-up: what enabling gives it, start-up on the navigation
// mesh (or the warning off it), the random removal, and hunters.

#include <algorithm>

#include "ai_fixture.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/nav_agent.hpp"

namespace ai_test {
namespace {

// Keeps the order of the component list, which the test below relies on: footsteps first, voice
// second.
std::vector<engine::AudioSourceComponent*> sources(const game::AI& ai) {
  std::vector<engine::AudioSourceComponent*> out;
  for (const auto& c : ai.scene_object().components())
    if (auto* s = dynamic_cast<engine::AudioSourceComponent*>(c.get())) out.push_back(s);
  return out;
}

TEST_F(AiWorld, EnablingSetsUpSourcesMaskAndTheModelAndEveryEnableAddsAPair) {
  game::AI& ai = animal({0.f, 0.f, 10.f});
  // Two different volumes, set before the enable that makes the sources, so that swapped sources
  // would show.
  ai.footStepVol = 0.25f;
  ai.vocalVol = 0.6f;
  ai.scene_object().set_active(true);
  ASSERT_EQ(sources(ai).size(), 2u);
  const auto* steps = sources(ai)[0];
  const auto* vocal = sources(ai)[1];
  EXPECT_EQ(steps->volume, 0.25f);
  EXPECT_EQ(vocal->volume, 0.6f);
  EXPECT_EQ(ai.vocalFx.get(), vocal);
  for (const auto* s : {steps, vocal}) {
    EXPECT_EQ(s->spatial_blend, 1.f);
    EXPECT_EQ(s->doppler_level, 0.f);
    EXPECT_EQ(s->max_distance, 10.f);
    EXPECT_EQ(s->rolloff, engine::AudioRolloff::Linear);
    EXPECT_FALSE(s->play_on_awake);
    EXPECT_TRUE(s->bypass_effects && s->bypass_listener_effects && s->bypass_reverb_zones);
  }
  EXPECT_EQ(ai.searchMask, 1059841u);
  EXPECT_EQ(ai.attackedTime, -16.f);
  EXPECT_EQ(ai.playerObj.get(), player);
  EXPECT_NE(ai.PlayerInventoryComponent.get(), nullptr);
  EXPECT_EQ(ai.objectWithAnims->name(), "Model") << "the builder's separate model child";

  // Joining the registry waits for a frame, so the count is read only after some have run.
  frames(2);
  EXPECT_EQ(world.find(kit::NpcRegistry::kObjectName)->get_component<kit::NpcRegistry>()->count(),
            1u);
  // Switching off leaves the first pair in place, so the second enable brings the total from 2 to
  // 4.
  ai.scene_object().set_active(false);
  ai.scene_object().set_active(true);
  EXPECT_EQ(sources(ai).size(), 4u);
  frames(2);
  EXPECT_EQ(world.find(kit::NpcRegistry::kObjectName)->get_component<kit::NpcRegistry>()->count(),
            1u)
      << "the registry is joined on the first frame only";
}

TEST_F(AiWorld, StartUpPicksWatchOrStrandsOffTheMesh) {
  game::AI& home = live_animal({5.f, 0.f, 10.f});
  // The ground ends 60 m from the origin, so this one has no mesh near it. Both animals share a
  // world, so a single warning also shows that the first raised none.
  game::AI& stranded = live_animal({500.f, 0.f, 500.f}, "Far Wolf");
  run(0.5f);
  EXPECT_EQ(logged(game::AI::kNavmeshWarning), 1u);
  // The text is spelled out as well, so that a change to the constant's wording fails here.
  EXPECT_EQ(
      logged("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
             "reposition NPC closer to navmesh."),
      1u);
  EXPECT_GT(number(home, "spawnTime"), 0.f);
  EXPECT_EQ(number(stranded, "spawnTime"), 0.f) << "stays idle off the mesh";
}

TEST_F(AiWorld, RandomSpawnChanceRemovesOnTheFirstFrame) {
  struct Case {
    float chance;
    bool stays;
  };
  // Only the two ends are tried, as their outcome does not hang on the random draw.
  for (const Case c : {Case{1.f, true}, Case{0.f, false}}) {
    game::AI& ai = animal({0.f, 0.f, 10.f});
    ai.randomSpawnChance = c.chance;
    ai.scene_object().set_active(true);
    // With chance 0 the object is gone after the frames, so from there on the handle is asked, not
    // the reference.
    const engine::Handle<engine::SceneObject> g = &ai.scene_object();
    frames(2);
    EXPECT_EQ(g.alive(), c.stays) << "chance " << c.chance;
    // Clears the survivor away, so that the next case starts without it.
    if (g.alive()) world.destroy(*g);
    frames(1);
  }
}

TEST_F(AiWorld, AHunterTakesFactionTwoTheLongRangeAndRunsAtThePlayer) {
  game::AI& ai = animal({0.f, 0.f, 40.f});
  // Faction 1 and a range of 25 differ from what a hunter ends up with, so both changes can be
  // seen. The player, 40 m off, is also beyond those 25 m.
  ai.factionNum = 1;
  ai.huntPlayer = true;
  ai.standWatch = true;
  ai.attackRange = 25.f;
  ai.scene_object().set_active(true);
  run(0.25f);
  EXPECT_EQ(ai.factionNum, 2);
  EXPECT_EQ(ai.attackRange, 2048.f);
  EXPECT_EQ(ai.attackRangeAmt, 25.f) << "the effective range keeps the value taken at enable";
  EXPECT_EQ(ai.target.get(), player);
  const float start = glm::distance(ai.transform().position(), player->transform().position());
  run(2.f);
  // In 2 s the breed walks 2 m and runs at most 12 m, so closing more than 5 m takes a run.
  EXPECT_LT(glm::distance(ai.transform().position(), player->transform().position()), start - 5.f);
}

}  // namespace
}  // namespace ai_test
