// The routines in play: an animal that sees the player runs in and strikes
// with its recovery between blows, gives up 6 s after losing sight, patrols
// its waypoints back and forth, and a friendly one answers the use command.

#include <vector>

#include "ai_fixture.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace ai_test {
namespace {

TEST_F(AiWorld, ASeenPlayerIsRunDownAndStruckWithARecoveryBetweenBlows) {
  game::AI& ai = live_animal({0.f, 0.f, 12.f});
  ai.transform().set_rotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  std::vector<float> blows;
  float last_hp = state->hitPoints;
  for (int i = 0; i < static_cast<int>(12.f / kFrame); ++i) {
    frames();
    if (state->hitPoints < last_hp) {
      blows.push_back(now());
      EXPECT_FLOAT_EQ(last_hp - state->hitPoints, kTestBreed.strike_damage);
      EXPECT_FLOAT_EQ(ai.attackTime, now() + 2.f) << "busy for 2 s after the blow";
      last_hp = state->hitPoints;
    }
  }
  ASSERT_GE(blows.size(), 3u) << "the animal came and struck";
  EXPECT_LT(glm::distance(ai.transform().position(), player->transform().position()),
            kTestBreed.strike_range);
  // One strike: delay to the blow, then delay + [0, 0.75] s of recovery, and
  // the pass that starts the next one.
  for (std::size_t i = 1; i < blows.size(); ++i) {
    const float gap = blows[i] - blows[i - 1];
    EXPECT_GE(gap, 2.f * kTestBreed.delay_shoot_time - 1e-4f);
    EXPECT_LE(gap, 2.f * kTestBreed.delay_shoot_time + 0.75f + 0.3f + 2.f * kFrame);
  }
  EXPECT_TRUE(flag(ai, "alertTaunt")) << "the alert of this attack has played";
}

TEST_F(AiWorld, ATargetLostForSixSecondsEndsTheAttackAndClearsTheAlert) {
  game::AI& ai = live_animal({0.f, 0.f, 20.f});
  ai.transform().set_rotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  ai.runSpeed = 0.f;  // it stays where it is: sight alone decides
  ai.walkSpeed = 0.f;
  ASSERT_TRUE(run_until([&] { return ai.targetVisible; }, 3.f));
  ASSERT_TRUE(flag(ai, "alertTaunt"));
  // A wall drops between them.
  engine::SceneObject& wall = world.create_object("Wall");
  wall.transform().set_position({0.f, 1.f, 10.f});
  wall.add_component<engine::Collider>().shape = engine::BoxShape{.half_extents = {5.f, 2.f, 0.5f}};
  const float lost = now();
  ASSERT_TRUE(run_until([&] { return ai.target.empty() || !ai.target.alive(); }, 8.f));
  EXPECT_GE(now() - lost, 6.f - 0.3f - 1e-3f) << "pursued for 6 s after the last sighting";
  EXPECT_LE(now() - lost, 6.f + 0.6f);
  EXPECT_FALSE(flag(ai, "alertTaunt"));
  EXPECT_FALSE(ai.heardPlayer);
}

TEST_F(AiWorld, PatrolWalksTheWaypointsBackAndForth) {
  struct Case {
    int points;
    std::vector<int> order;  // waypoint indices as the animal heads for them
  };
  const Case cases[] = {{2, {0, 1, 0, 1, 0}}, {4, {0, 1, 2, 3, 2, 1, 0, 1}}};
  player->transform().set_position({0.f, 0.f, -300.f});  // nobody to notice
  int n = 0;
  for (const Case& c : cases) {
    engine::SceneObject& g = world.create_object("Route " + std::to_string(n));
    auto& route = g.add_component<kit::WaypointGroup>();
    for (int i = 0; i < c.points; ++i) {
      engine::SceneObject& w = world.create_object("Waypoint", &g.transform());
      w.transform().set_position({10.f * n + 3.f * i, 0.f, 8.f * (i % 2)});
      route.wayPoints.emplace_back(&w);
    }
    game::AI& ai = animal({10.f * n, 0.f, -8.f}, "Patroller " + std::to_string(n));
    ai.standWatch = false;
    ai.patrolRoute = &route;
    ai.firstWaypoint = 1;
    ai.walkSpeed = 4.f;
    ai.scene_object().set_active(true);
    std::vector<int> seen;
    for (int i = 0; i < static_cast<int>(60.f / kFrame) && seen.size() < c.order.size(); ++i) {
      frames();
      const auto way = std::get<engine::ObjectRef>(field(ai, "curWayPoint"));
      if (const engine::SceneObject* w = way.get()) {
        const int at = route.index_of(w->transform());
        if (seen.empty() || seen.back() != at) seen.push_back(at);
      }
    }
    EXPECT_EQ(seen, c.order) << c.points << " waypoints";
    ++n;
  }
}

TEST_F(AiWorld, TheUseCommandTogglesFollowingAndRapidCommandsTellAJoke) {
  game::AI& dog = animal({0.f, 0.f, 5.f}, "Dog");
  dog.factionNum = 1;
  dog.followOnUse = true;
  dog.followFx1 = dog.followFx2 = engine::generate_clip("dog_yip");
  dog.stayFx1 = dog.stayFx2 = engine::generate_clip("dog_whine");
  dog.jokeFx = engine::generate_clip("wolf_howl");  // 2.5 s
  dog.jokeActivate = 3;
  dog.scene_object().set_active(true);
  run(1.f);
  EXPECT_FLOAT_EQ(number(dog, "jokePlaying"), -5.f) << "-2 x the joke's length at enable";
  engine::AudioSourceComponent& vocal = *dog.vocalFx;
  const auto voices_of = [&](auto&& step) {
    const std::size_t before = vocal.voice_count();
    step();
    return vocal.voice_count() - before;
  };
  const auto jokes = [&] { return std::get<std::int32_t>(field(dog, "jokeCount")); };

  EXPECT_EQ(voices_of([&] { dog.CommandNPC(); }), 1u) << "the follow answer";
  EXPECT_TRUE(dog.followPlayer);
  run(0.25f);
  dog.CommandNPC();  // within 0.5 s: ignored, though the joke counter counts it
  EXPECT_TRUE(dog.followPlayer);
  run(0.25f);
  dog.CommandNPC();  // exactly 0.5 s after the accepted one: still ignored
  EXPECT_TRUE(dog.followPlayer);
  EXPECT_EQ(jokes(), 3);
  run(0.0625f);
  // Past 0.5 s: stay, with its answer; and the fourth rapid command, past
  // jokeActivate 3, tells the joke.
  EXPECT_EQ(voices_of([&] { dog.CommandNPC(); }), 2u);
  EXPECT_FALSE(dog.followPlayer);
  EXPECT_FLOAT_EQ(number(dog, "jokePlaying"), now());
  EXPECT_EQ(jokes(), 0);
  run(0.5625f);
  // While the joke sounds, a command toggles without an answer.
  EXPECT_EQ(voices_of([&] { dog.CommandNPC(); }), 0u);
  EXPECT_TRUE(dog.followPlayer);
  EXPECT_EQ(jokes(), 1);

  // A pause of 0.5 s breaks the run, and that command does not count.
  run(0.25f);
  dog.CommandNPC();
  EXPECT_EQ(jokes(), 2);
  run(0.5f);
  dog.CommandNPC();
  EXPECT_EQ(jokes(), 0);

  // A hostile animal ignores the command.
  game::AI& wolf = live_animal({6.f, 0.f, 5.f});
  wolf.followOnUse = true;
  run(1.f);
  wolf.CommandNPC();
  EXPECT_FALSE(wolf.followPlayer);
}

}  // namespace
}  // namespace ai_test

namespace ai_test {
namespace {

TEST_F(AiWorld, ATurnFacesThePointUnlessItIsStraightAboveOrBelow) {
  player->transform().set_position({0.f, 0.f, -300.f});  // nobody to notice
  struct Case {
    const char* name;
    glm::vec3 point;  // relative to the animal
    bool turns;
  };
  const Case cases[] = {
      {"exactly east", {5.f, 0.f, 0.f}, true},
      {"exactly south, behind it", {0.f, 0.f, -5.f}, true},
      {"straight above", {0.f, 3.f, 0.f}, false},
      {"north-east", {5.f, 0.f, 5.f}, true},
      {"south-west, below", {-5.f, -2.f, -3.f}, true},
  };
  game::AI& ai = live_animal({0.f, 0.f, 0.f});
  run(0.5f);
  ai.stop_all_routines();
  for (const Case& c : cases) {
    ai.transform().set_rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    const glm::vec3 at = ai.transform().position();
    ai.start_routine("RotateTowards", ai.RotateTowards(at + c.point, 20.f, 2.f, false));
    EXPECT_EQ(ai.is_turning(), c.turns) << c.name;
    run(2.5f);
    EXPECT_FALSE(ai.is_turning()) << c.name << ": ended within its 2 s";
    const glm::vec3 f = ai.transform().forward();
    if (c.turns) {
      const glm::vec3 flat = glm::normalize(glm::vec3(c.point.x, 0.f, c.point.z));
      EXPECT_GT(glm::dot(f, flat), 0.999f) << c.name;
      EXPECT_NEAR(f.y, 0.f, 1e-5f) << c.name << ": yaw only";
    } else {
      EXPECT_GT(f.z, 0.9999f) << c.name << ": not turned";
    }
  }
  // An order to move cuts a turn short at its next step.
  ai.transform().set_rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  ai.start_routine("RotateTowards", ai.RotateTowards({5.f, 0.f, 5.f}, 0.5f, 2.f, false));
  ai.GoToPosition({0.f, 0.f, 10.f}, true);
  frames(2);
  EXPECT_FALSE(ai.is_turning());
  EXPECT_FALSE(ai.cancelRotate) << "cleared when the turn ends";
}

TEST_F(AiWorld, TheDogFightsAHostileAnimalTheSearchGivesIt) {
  player->transform().set_position({0.f, 0.f, -300.f});  // out of everyone's range
  game::AI& dog = animal({0.f, 0.f, 0.f}, "Dog");
  dog.factionNum = 1;
  game::AI& wolf = animal({0.f, 0.f, 15.f}, "Wolf");
  wolf.runSpeed = wolf.walkSpeed = 0.f;  // it holds its ground
  for (game::AI* ai : {&dog, &wolf}) ai->scene_object().set_active(true);
  auto* health = wolf.scene_object().get_component<kit::CharacterHealth>();
  const float full = health->hitPoints;
  ASSERT_TRUE(run_until([&] { return dog.target.get() == &wolf.scene_object(); }, 3.f));
  EXPECT_EQ(dog.TargetAIComponent.get(), &wolf);
  ASSERT_TRUE(run_until([&] { return health->hitPoints < full; }, 10.f)) << "the dog struck";
  EXPECT_FLOAT_EQ(full - health->hitPoints, kTestBreed.strike_damage);
  EXPECT_TRUE(wolf.damaged) << "the wolf turned on its attacker";
  EXPECT_EQ(wolf.target.get(), &dog.scene_object());
}

}  // namespace
}  // namespace ai_test
