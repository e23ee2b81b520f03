/*
 * Runs kit::apply_hits and kit::damage_player against the player rig; both answer with an empty
 * string on success and with the reason when they refuse. The hit tests share a drawn weapon, a
 * deer with health and a hook that counts the hits on it. Each hit calls the weapon's hook and
 * then applies its damage, without aim, fire rate or ammunition playing a part. A change of
 * ownership takes a frame to reach the inventory, so the tests run one before asking again.
 */
#include <string>
#include <vector>

#include "platform/kit/player/script_hooks.hpp"
#include "rig.hpp"

namespace kit_test {
namespace {

struct ScriptHits : Rig {
  kit::Weapon* weapon = nullptr;
  engine::SceneObject* target = nullptr;
  kit::CharacterHealth* health = nullptr;
  int hooked = 0;

  void SetUp() override {
    Rig::SetUp();
    weapon = &add_weapon(true, 2, 6);
    weapon->damage = 10.f;
    // One shot per 2 s, so two calls with no frame between them would show a fire-rate limit at
    // once.
    weapon->fireRate = 0.5f;
    weapon->on_hit = [this](engine::SceneObject& g) {
      if (&g == target) ++hooked;
      return true;
    };
    // Off to the side: the command's hits need no line of fire.
    target = &add_box("Deer", 5.f);
    target->transform().set_position({20.f, 0.f, -3.f});
    health = &target->add_component<kit::CharacterHealth>();
    // Lets the inventory draw the weapon; with none in hand apply_hits refuses.
    frames();
  }
};

TEST_F(ScriptHits, NHitsLandInOneFrameWithoutSpendingAmmunition) {
  const float burst = weapon->burstStart;
  EXPECT_EQ(kit::apply_hits(world, *target, 3), "");
  EXPECT_EQ(hooked, 3);
  // Three hits of 10 bring the starting 100 down to 70.
  EXPECT_FLOAT_EQ(health->hitPoints, 70.f);
  EXPECT_EQ(weapon->magazine, 2);
  EXPECT_EQ(weapon->ammo, 6);
  EXPECT_FLOAT_EQ(weapon->burstStart, burst) << "no shot was fired, so no animal hears one";
  EXPECT_EQ(kit::apply_hits(world, *target, 1), "") << "the fire rate does not hold hits back";
  EXPECT_EQ(hooked, 4);
}

TEST_F(ScriptHits, AMissingReferenceInOneHitEndsOnlyThatHit) {
  int calls = 0;
  weapon->on_hit = [&](engine::SceneObject&) -> bool {
    // The hook runs before the damage, so this throw costs the first hit its 10 points and the
    // second alone lands: 100 - 10 = 90.
    if (++calls == 1) throw engine::MissingReference("no level controller");
    return true;
  };
  EXPECT_EQ(kit::apply_hits(world, *target, 2), "");
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(health->hitPoints, 90.f) << "the failed hit's damage never came";
  EXPECT_EQ(count_containing("no level controller"), 1);
}

TEST_F(ScriptHits, RefusesWhatNoShotCouldDo) {
  engine::SceneObject& ghost = world.create_object("Ghost");
  engine::SceneObject& off = add_box("Switched off", 3.f);
  off.get_component<engine::Collider>()->set_enabled(false);
  struct Case {
    const char* name;
    engine::SceneObject* object;
    int n;
    const char* why;
  };
  const Case cases[] = {
      {"no collider", &ghost, 1, "\"Ghost\" has no active collider to hit"},
      {"disabled collider", &off, 1, "\"Switched off\" has no active collider to hit"},
      {"negative shots", target, -1, "the number of shots must be 0 or more, not -1"},
      {"zero shots do nothing", target, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::apply_hits(world, *c.object, c.n), c.why);
  }
  EXPECT_EQ(hooked, 0);
  EXPECT_FLOAT_EQ(health->hitPoints, 100.f);

  weapon->owned = false;
  frames();
  EXPECT_EQ(kit::apply_hits(world, *target, 1), "the player has no weapon in hand");
  // Comes last because the fixture's body is gone afterwards. The missing player is reported ahead
  // of the weapon, which is still not owned.
  world.destroy(*body);
  frames();
  EXPECT_EQ(kit::apply_hits(world, *target, 1), "there is no live player");
  EXPECT_EQ(kit::damage_player(world, 5.f), "there is no live player");
}

using ScriptDamage = Rig;

TEST_F(ScriptDamage, GoesThroughThePlayersDamagePath) {
  std::vector<float> reported;
  int deaths = 0;
  player->on_health_changed = [&](float f) { reported.push_back(f); };
  player->on_death = [&] { ++deaths; };
  frames();
  EXPECT_EQ(kit::damage_player(world, 25.f), "");
  EXPECT_EQ(kit::damage_player(world, 75.f), "");
  // The callback gets the share of health left: 75 of 100, then 0.
  EXPECT_EQ(reported, (std::vector<float>{0.75f, 0.f}));
  EXPECT_EQ(deaths, 1);
  EXPECT_NE(kit::damage_player(world, -1.f), "");
}

}  // namespace
}  // namespace kit_test
