// Perception: the grace after start-up, sight with its range, blocking and
// rear blind zone, and hearing the player's shots. The sight-and-hearing test
// is called straight on a still animal (its routines stopped) with the player
// set where each case wants it.

#include "ai_fixture.hpp"

namespace ai_test {
namespace {

struct Perception : AiWorld {
  game::AI* ai = nullptr;

  void SetUp() override {
    AiWorld::SetUp();
    player->transform().set_position({0.f, 0.f, -200.f});  // far off during start-up
    ai = &live_animal({0.f, 0.f, 0.f});
    run(1.5f);  // past the grace
    ai->stop_all_routines();
    ai->transform().set_rotation(glm::quat(1.f, 0.f, 0.f, 0.f));  // facing +z
  }
  void place_player(glm::vec3 p) { player->transform().set_position(p); }
  void aim_at_player() {
    ai->target = player;
    ai->targetEyeHeight = 0.25f * walker->capsuleHeight;
  }
};

TEST_F(Perception, SightByRangeBlockingAndTheRearBlindZone) {
  struct Case {
    const char* name;
    glm::vec3 player;
    bool sprint = false;
    bool hit_just_now = false;
    bool wall = false;
    bool visible;
    bool behind;
  };
  // The eye is 0.5 m up, the aim point 0.45 m up the 1.8 m capsule: level.
  // The blind zone starts where the cosine to the facing drops below -0.45.
  const float edge = 10.f * std::sqrt(1.f - 0.45f * 0.45f);
  const Case cases[] = {
      {.name = "ahead in range", .player = {0.f, 0.f, 10.f}, .visible = true, .behind = false},
      {.name = "beyond the range", .player = {0.f, 0.f, 40.f}, .visible = false, .behind = false},
      {.name = "behind a wall",
       .player = {0.f, 0.f, 10.f},
       .wall = true,
       .visible = false,
       .behind = false},
      {.name = "right behind", .player = {0.f, 0.f, -10.f}, .visible = false, .behind = true},
      {.name = "behind but sprinting",
       .player = {0.f, 0.f, -10.f},
       .sprint = true,
       .visible = true,
       .behind = false},
      {.name = "behind but hit just now",
       .player = {0.f, 0.f, -10.f},
       .hit_just_now = true,
       .visible = true,
       .behind = false},
      {.name = "just outside the blind zone",
       .player = {edge, 0.f, -4.4f},
       .visible = true,
       .behind = false},
      {.name = "just inside the blind zone",
       .player = {edge, 0.f, -4.6f},
       .visible = false,
       .behind = true},
  };
  engine::SceneObject& wall = world.create_object("Wall");
  wall.transform().set_position({0.f, 1.f, 5.f});
  auto& box = wall.add_component<engine::Collider>();
  box.shape = engine::BoxShape{.half_extents = {3.f, 1.f, 0.5f}};
  for (const Case& c : cases) {
    wall.set_active(c.wall);
    place_player(c.player);
    walker->sprintActive = c.sprint;
    ai->attackedTime = c.hit_just_now ? now() : -16.f;
    ai->timeout = 0.f;
    aim_at_player();
    ai->CanSeeTarget();
    EXPECT_EQ(ai->targetVisible, c.visible) << c.name;
    EXPECT_EQ(ai->playerIsBehind, c.behind) << c.name;
  }
}

TEST_F(Perception, NothingChangesDuringTheGraceAfterStartUp) {
  game::AI& fresh = live_animal({3.f, 0.f, 0.f}, "Fresh");
  run(0.5f);  // on the mesh, within its first second there
  fresh.stop_all_routines();
  place_player({3.f, 0.f, 5.f});
  rifle->burstStart = now();
  fresh.target = player;
  fresh.CanSeeTarget();
  EXPECT_FALSE(fresh.targetVisible);
  EXPECT_FALSE(fresh.heardPlayer);
}

TEST_F(Perception, HearingTheShotsOfAnUnsilencedBurst) {
  struct Case {
    const char* name;
    float burst_ago;  // s
    bool silenced;
    float drop_ago;  // s
    float distance;  // m behind the animal, where it cannot see
    bool heard;
  };
  const Case cases[] = {
      {"a fresh burst", 0.f, false, 100.f, 10.f, true},
      {"a burst 1.9 s old", 1.9f, false, 100.f, 10.f, true},
      {"a burst 2 s old", 2.f, false, 100.f, 10.f, false},
      {"a silenced weapon", 0.f, true, 100.f, 10.f, false},
      {"just after dropping something", 0.f, false, 2.f, 10.f, false},
      {"beyond the listening range", 0.f, false, 100.f, 31.f, false},
  };
  frames(1);
  ASSERT_EQ(state->inventory()->current(), rifle);
  for (const Case& c : cases) {
    place_player({0.f, 0.f, -c.distance});
    ai->heardPlayer = false;
    ai->target.reset();
    ai->timeout = 0.f;
    rifle->burstStart = now() - c.burst_ago;
    rifle->silenced = c.silenced;
    walker->dropTime = now() - c.drop_ago;
    ai->CanSeeTarget();
    EXPECT_EQ(ai->heardPlayer, c.heard) << c.name;
    if (c.heard) {
      EXPECT_EQ(ai->target.get(), player) << c.name;
      EXPECT_FLOAT_EQ(ai->timeout, now() + 6.f) << c.name;
    }
  }
}

TEST_F(Perception, AFriendlyAnimalNeverHitByThePlayerIgnoresIt) {
  ai->factionNum = 1;
  place_player({0.f, 0.f, -5.f});
  rifle->burstStart = now();
  ai->CanSeeTarget();
  EXPECT_FALSE(ai->heardPlayer);
  EXPECT_EQ(ai->target.get(), nullptr);
}

}  // namespace
}  // namespace ai_test
