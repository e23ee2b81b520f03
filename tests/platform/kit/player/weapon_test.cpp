/*
 * Checks the weapon and its inventory on the player rig, from reloading and firing to hits,
 * switching and the buttons. The firing and hit tests run a frame first so that the inventory
 * draws the owned weapon, then call fire() directly and read back the magazine, burst times, hook
 * calls or health. Time moves in frames of 0.05 s, so at the rig's fire rate of 10 the next shot
 * is due 2 frames later. A shot strikes the nearest collider that is not the player's own, calls
 * on_hit for its object and then applies the damage.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "rig.hpp"

namespace kit_test {
namespace {

using Reload = Rig;

// A reload moves the smaller of the room (size minus magazine) and the reserve. With 2 of 5 loaded
// and 2 in reserve the room is 3, so both rounds move and the magazine ends at 4. No room or no
// reserve changes nothing.
TEST_F(Reload, FillsTheMagazineAsFarAsTheReserveGoes) {
  struct Case {
    const char* name;
    std::int32_t magazine, size, ammo;
    std::int32_t expect_magazine, expect_ammo;
  };
  // In the last two rows the room does not fit 32 bits: 5 - INT32_MIN is 2147483653, and INT32_MAX
  // + 1 is one more than the whole reserve. The reserve is the smaller number in both, so it moves
  // completely.
  const Case cases[] = {
      {"empty magazine, deep reserve", 0, 5, 12, 5, 7},
      {"partial reserve", 2, 5, 2, 4, 0},
      {"empty reserve", 1, 5, 0, 1, 0},
      {"already full", 5, 5, 3, 5, 3},
      {"overfull magazine", 9, 5, 3, 9, 3},
      {"reserve below zero", 0, 5, -4, 0, -4},
      // Values a script or a damaged save can hold: the room is wider than an int.
      {"magazine at the lowest int", INT32_MIN, 5, 12, INT32_MIN + 12, 0},
      {"largest size, magazine below zero", -1, INT32_MAX, INT32_MAX, INT32_MAX - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row adds another weapon to the same rig. No frame runs, as reload() works on a weapon
    // that was never drawn.
    kit::Weapon& w = add_weapon(true, c.magazine, c.ammo);
    w.magazineSize = c.size;
    w.reload();
    EXPECT_EQ(w.magazine, c.expect_magazine);
    EXPECT_EQ(w.ammo, c.expect_ammo);
  }
}

using Firing = Rig;

TEST_F(Firing, FireRateGatesShotsAndOnlyAPauseStartsANewBurst) {
  kit::Weapon& w = add_weapon(true, 10, 0);
  w.fireRate = 2.f;  // one shot per 0.5 s
  frames();
  ASSERT_TRUE(w.fire());
  const float first = static_cast<float>(now());
  EXPECT_FLOAT_EQ(w.burstStart, first);
  EXPECT_EQ(w.magazine, 9);

  EXPECT_FALSE(w.fire()) << "within the interval";
  // Stops one frame short of the interval, so the refusal below tests its upper edge.
  frames(9);  // 0.45 s
  EXPECT_FALSE(w.fire());
  EXPECT_EQ(w.magazine, 9);

  frames(1);  // 0.5 s: the held trigger's next shot continues the burst
  ASSERT_TRUE(w.fire());
  EXPECT_FLOAT_EQ(w.burstStart, first);
  // The latest shot's time, while burstStart still holds that of the first; the two separate as a
  // burst goes on.
  EXPECT_FLOAT_EQ(w.releaseTimer, static_cast<float>(now()));

  // Four times the interval, long enough to count as a pause, whereas the 0.5 s wait above did
  // not.
  frames(40);  // a 2 s pause
  ASSERT_TRUE(w.fire());
  EXPECT_FLOAT_EQ(w.burstStart, static_cast<float>(now()));
  EXPECT_EQ(w.magazine, 7);
}

TEST_F(Firing, NeedsTheWeaponReadyARoundAndALivePlayer) {
  kit::Weapon& w = add_weapon(true, 1, 5);
  w.readyTime = 0.5f;
  frames();  // the inventory draws it now
  EXPECT_FALSE(w.fire()) << "still being drawn";
  // Ten frames are the 0.5 s of readyTime, counted from the frame that drew the weapon.
  frames(10);
  ASSERT_TRUE(w.fire());
  EXPECT_FLOAT_EQ(w.burstStart, static_cast<float>(now()));
  // Well past the 0.1 s fire interval, so the empty magazine is the one thing left to refuse the
  // shot.
  frames(10);
  EXPECT_FALSE(w.fire()) << "empty magazine";
  EXPECT_EQ(w.ammo, 5) << "firing never reloads by itself";
  w.reload();
  ASSERT_EQ(w.magazine, 5);
  // No frame follows, but the last shot is 0.5 s old and the magazine is full enough, so the
  // refusal comes from the death alone.
  player->damage(1000.f);
  EXPECT_FALSE(w.fire()) << "dead";
  EXPECT_EQ(w.magazine, 5);
}

using Hits = Rig;

TEST_F(Hits, HookSeesTheColliderObjectOncePerShotAndDamageFollowsIt) {
  kit::Weapon& w = add_weapon(true, 5, 0);
  w.damage = 30.f;
  engine::SceneObject& animal = world.create_object("Animal");
  auto& health = animal.add_component<kit::CharacterHealth>();
  health.hitPoints = 100.f;
  // The collider sits on a child: the hook gets the child, the health is on the root.
  engine::SceneObject& torso = add_box("Torso", 6.f, &animal.transform());
  std::vector<std::string> hooked;
  std::vector<float> health_when_hooked;
  w.on_hit = [&](engine::SceneObject& g) {
    hooked.push_back(g.name());
    health_when_hooked.push_back(health.hitPoints);
    // The damage lands although the hook returns false; hooks in the tests below return true and
    // damage lands there too.
    return false;
  };
  frames();
  ASSERT_TRUE(w.fire());
  EXPECT_EQ(hooked, std::vector<std::string>{"Torso"});
  EXPECT_EQ(health_when_hooked, std::vector<float>{100.f}) << "the hook comes before the damage";
  EXPECT_FLOAT_EQ(health.hitPoints, 70.f);

  // Two frames make up the 0.1 s interval at the rig's fire rate; with fewer the next fire() would
  // be refused.
  frames(2);
  ASSERT_TRUE(w.fire());
  EXPECT_EQ(hooked.size(), 2u);
  EXPECT_FLOAT_EQ(health.hitPoints, 40.f);

  torso.transform().set_position({5.f, kEye, 6.f});  // out of the line of fire
  frames(2);
  ASSERT_TRUE(w.fire());
  EXPECT_EQ(hooked.size(), 2u) << "a miss calls nothing";
  EXPECT_FLOAT_EQ(health.hitPoints, 40.f);
}

TEST_F(Hits, TheNearestHitTakesTheShotAndThePlayersOwnCollidersAreShotThrough) {
  kit::Weapon& w = add_weapon(true, 5, 0);
  // A collider on the rig right in front of the eye (the weapon's own body).
  add_box("Stock", 0.5f, &w.transform());
  // Far is created before Near, so picking the first collider made would fail here.
  add_box("Far", 9.f);
  add_box("Near", 4.f);
  std::vector<std::string> hooked;
  w.on_hit = [&](engine::SceneObject& g) {
    hooked.push_back(g.name());
    return true;
  };
  frames();
  ASSERT_TRUE(w.fire());
  EXPECT_EQ(hooked, std::vector<std::string>{"Near"});
  // Near's box reaches 0.3 m towards the eye, so its front face is at 3.7 m, still out of range.
  w.range = 3.f;
  frames(2);
  ASSERT_TRUE(w.fire());
  EXPECT_EQ(hooked.size(), 1u) << "Near lies beyond a 3 m range";
}

TEST_F(Hits, AShotgunShotIsOneHitPerObjectWithDamageForEveryPelletThatStruck) {
  kit::Weapon& w = add_weapon(true, 5, 0);
  w.pellets = 8;
  w.spread = 3.f;
  w.damage = 10.f;
  engine::SceneObject& animal = add_box("Animal", 4.f);
  animal.get_component<engine::Collider>()->shape = engine::BoxShape{{1.f, 1.f, 0.2f}};
  // The collider already entered the world with the shape from add_box, so the larger one has to
  // be refreshed in.
  animal.get_component<engine::Collider>()->refresh();
  auto& health = animal.add_component<kit::CharacterHealth>();
  health.hitPoints = 500.f;
  int hooked = 0;
  w.on_hit = [&](engine::SceneObject&) {
    ++hooked;
    return true;
  };
  frames();
  ASSERT_TRUE(w.fire());
  EXPECT_EQ(hooked, 1);
  // At 4 m the cone reaches 4 * tan(3 degrees) = 0.21 m off the aim line, and the box 1 m. All 8
  // pellets strike: 500 - 8 * 10 = 420.
  EXPECT_FLOAT_EQ(health.hitPoints, 420.f) << "a 3 degree cone stays on a 2 m target at 4 m";
  EXPECT_EQ(w.magazine, 4) << "one round for all pellets";
}

TEST_F(Hits, PelletsStayInsideTheSpreadCone) {
  kit::Weapon& w = add_weapon(true, 5, 0);
  // Enough pellets that one straying outside the cone would be likely to show.
  w.pellets = 200;
  w.spread = 4.f;
  // At 10 m a 4 degree cone is 0.70 m wide: a box from 0.8 m to 1.4 m off the
  // aim line lies outside it, one from 0.1 m to 0.7 m inside it.
  engine::SceneObject& outside = add_box("Outside", 10.f);
  outside.transform().set_position({1.1f, kEye, 10.f});
  engine::SceneObject& inside = add_box("Inside", 10.f);
  inside.transform().set_position({-0.4f, kEye, 10.f});
  std::vector<std::string> hooked;
  w.on_hit = [&](engine::SceneObject& g) {
    hooked.push_back(g.name());
    return true;
  };
  frames();
  ASSERT_TRUE(w.fire());
  // Many pellets strike this box, yet it is listed once because the hook runs once per object and
  // shot.
  EXPECT_EQ(hooked, std::vector<std::string>{"Inside"});
}

TEST_F(Hits, ThePlayersShotTellsTheHealthItCameFromThePlayer) {
  kit::Weapon& w = add_weapon(true, 5, 0);
  engine::SceneObject& animal = add_box("Animal", 5.f);
  auto& health = animal.add_component<kit::CharacterHealth>();
  std::vector<std::pair<std::string, bool>> attacks;
  health.on_attacked = [&](engine::SceneObject& by, bool from_player) {
    attacks.emplace_back(by.name(), from_player);
  };
  frames();
  ASSERT_TRUE(w.fire());
  engine::SceneObject& wolf = world.create_object("Wolf");
  health.apply_damage(1.f, &wolf);
  health.apply_damage(1.f, nullptr);  // no attacker: nobody to turn on
  // The shot is credited to the body, not to the weapon object. Three damages give two entries, as
  // the one without an attacker reports nothing.
  const std::vector<std::pair<std::string, bool>> expected{{"Player", true}, {"Wolf", false}};
  EXPECT_EQ(attacks, expected);
}

using Inventory = Rig;

TEST_F(Inventory, DrawsTheFirstOwnedWeaponAndSwitchesOnlyToOwnedOnes) {
  add_weapon(false);
  add_weapon(true);
  add_weapon(false);
  add_weapon(true);
  frames();
  EXPECT_EQ(inventory->currentWeapon, 1);
  EXPECT_EQ(inventory->current(), weapons[1]);
  const float drawn_at = inventory->switchTime;
  EXPECT_FLOAT_EQ(drawn_at, static_cast<float>(now()));

  inventory->select(2);  // not owned
  EXPECT_EQ(inventory->currentWeapon, 1);
  // Moves the clock on by 0.2 s so that the new switch time differs from the first draw.
  frames(4);
  inventory->select(3);
  EXPECT_EQ(inventory->currentWeapon, 3);
  EXPECT_FLOAT_EQ(inventory->switchTime, static_cast<float>(now()));
  // No frame has run since select(), so it switches the objects on and off itself.
  for (std::size_t i = 0; i < weapons.size(); ++i)
    EXPECT_EQ(weapons[i]->scene_object().active_self(), i == 3) << "weapon " << i;
}

TEST_F(Inventory, AWeaponThatStopsBeingOwnedGivesWayToTheFirstOwned) {
  add_weapon(true);
  add_weapon(false);
  frames();
  ASSERT_EQ(inventory->currentWeapon, 0);
  // What the level does at its start-up: disown the first, arm the chosen one.
  weapons[0]->owned = false;
  weapons[1]->owned = true;
  frames();
  EXPECT_EQ(inventory->currentWeapon, 1);
  weapons[1]->owned = false;
  frames();
  // With nothing owned the index is -1 and current() is null, so callers must check before using
  // either.
  EXPECT_EQ(inventory->currentWeapon, -1);
  EXPECT_EQ(inventory->current(), nullptr);
}

TEST_F(Inventory, FireButtonShootsAtTheRateAndReloadsAnEmptyMagazine) {
  kit::Weapon& w = add_weapon(true, 0, 3);
  w.fireRate = 5.f;  // one shot per 0.2 s = 4 frames
  frames();
  touch::VirtualInput& in = world.input().touch();
  in.set_button("Fire", true);
  // The reload takes up this whole press: 3 rounds go in and none is fired until the next frame.
  frames();  // the press on an empty magazine reloads
  EXPECT_EQ(w.magazine, 3);
  EXPECT_EQ(w.ammo, 0);
  frames(8);  // held: shots in frames 1, 5 of these
  // Two shots from the 3 rounds leave 1.
  EXPECT_EQ(w.magazine, 1);
  in.set_button("Fire", false);
  frames();
  // The release stamps its own time here, four frames after the last shot.
  EXPECT_FLOAT_EQ(w.releaseTimer, static_cast<float>(now()));
  w.ammo = 4;
  in.set_button("Reload", true);
  frames();
  // The 1 round left plus the 4 in reserve.
  EXPECT_EQ(w.magazine, 5);
  EXPECT_EQ(w.ammo, 0);
}

TEST(FireSound, ByKindAndMuffledWhenSilenced) {
  EXPECT_EQ(kit::fire_sound_name(kit::WeaponKind::rifle, false), "gunshot_crack");
  EXPECT_EQ(kit::fire_sound_name(kit::WeaponKind::shotgun, false), "gunshot_boom");
  EXPECT_EQ(kit::fire_sound_name(kit::WeaponKind::rifle, true), "gunshot_thud");
  // A bow keeps its twang even when silenced, unlike the rifle.
  EXPECT_EQ(kit::fire_sound_name(kit::WeaponKind::bow, true), "gunshot_twang");
}

}  // namespace
}  // namespace kit_test
