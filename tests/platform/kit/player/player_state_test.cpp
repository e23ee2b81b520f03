/*
 * Checks the player's hit points and their hooks, the reticle that shows when a usable object is
 * in view, and the pickups that add to a weapon's reserve. Three aliases give the one shared rig a
 * name for each group. The reticle tests set boxes in or beside the player's view and run frames
 * before reading the aim. The pickup tests either go through that aim with the Use button or call
 * take() directly, where only the pickup's own rules matter.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/components/physics_system.hpp"
#include "rig.hpp"

namespace kit_test {
namespace {

using Health = Rig;

struct Change {
  bool heal;
  float hp;
  float expect_points;
  // Hit points after the change over those at start-up, so it can exceed 1: from a start of 50,
  // healing 25 gives 75 / 50 = 1.5, and 60 damage then leaves 15 / 50 = 0.3.
  float expect_fraction;
};
struct HealthCase {
  const char* name;
  float start;
  float max;
  std::vector<Change> changes;
};

TEST_F(Health, EveryDamageAndHealReportsCurrentOverStartUpHitPoints) {
  const HealthCase cases[] = {
      {"damage then heal back past the cap",
       100.f,
       100.f,
       {{false, 30.f, 70.f, 0.7f}, {true, 10.f, 80.f, 0.8f}, {true, 50.f, 100.f, 1.f}}},
      // The fraction is over the hit points at start-up, not over the cap.
      {"started hurt, healed above the start",
       50.f,
       100.f,
       {{true, 25.f, 75.f, 1.5f}, {false, 60.f, 15.f, 0.3f}}},
      {"overkill stops at 0", 40.f, 100.f, {{false, 100.f, 0.f, 0.f}}},
      {"a negative amount counts as 0", 40.f, 100.f, {{false, -5.f, 40.f, 1.f}}},
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::PlayerState& p = world.create_object(c.name).add_component<kit::PlayerState>();
    // Must be set before the first frame, in which the component starts up and takes this value as
    // the whole that its fractions refer to.
    p.hitPoints = c.start;
    p.maxHitPoints = c.max;
    std::vector<float> reported;
    p.on_health_changed = [&](float f) { reported.push_back(f); };
    frames();
    for (const Change& ch : c.changes) {
      ch.heal ? p.heal(ch.hp) : p.damage(ch.hp);
      EXPECT_FLOAT_EQ(p.hitPoints, ch.expect_points);
      ASSERT_FALSE(reported.empty());
      EXPECT_FLOAT_EQ(reported.back(), ch.expect_fraction);
    }
    // One report for each change, even for the negative amount that alters nothing, and none from
    // start-up.
    EXPECT_EQ(reported.size(), c.changes.size());
  }
}

TEST_F(Health, DeathHookRunsOnceAndTheDeadTakeNoMoreChanges) {
  int deaths = 0, reports = 0;
  player->on_death = [&] { ++deaths; };
  player->on_health_changed = [&](float) { ++reports; };
  frames();
  player->damage(60.f);
  EXPECT_EQ(deaths, 0);
  // Brings the points to 0 together with the 60 before. The damage and the healing that follow
  // must neither revive the player nor report anything.
  player->damage(40.f);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player->dead());
  player->damage(10.f);
  player->heal(50.f);
  frames(3);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(reports, 2) << "only the two hits before death report";
  EXPECT_FLOAT_EQ(player->hitPoints, 0.f);
}

TEST_F(Health, DeathReportsTheLastHealthBeforeTheDeathHook) {
  std::vector<std::string> order;
  player->on_health_changed = [&](float f) { order.push_back("health " + std::to_string(f)); };
  player->on_death = [&] { order.push_back("death"); };
  frames();
  player->damage(250.f);
  // A hit far larger than what is left reports 0 and no negative fraction. The expected text is
  // built with std::to_string as well, so both sides are formatted alike.
  EXPECT_EQ(order, (std::vector<std::string>{"health " + std::to_string(0.f), "death"}));
}

using Reticle = Rig;

TEST_F(Reticle, ShowsOnlyForUsableThingsWithinReachAndInSight) {
  struct Case {
    const char* name;
    float distance;
    bool pickup;
    const char* tag;
    float wall;  // distance of a blocking box, 0 for none
    bool expect;
  };
  const Case cases[] = {
      {"pickup within reach", 2.f, true, "Untagged", 0.f, true},
      {"pickup out of reach", 4.f, true, "Untagged", 0.f, false},
      {"object tagged usable", 2.f, false, "Usable", 0.f, true},
      {"plain object", 2.f, false, "Untagged", 0.f, false},
      {"pickup behind a wall", 2.f, true, "Untagged", 1.f, false},
  };
  // Boxes at 2 are within this reach and the one at 4 is not.
  player->useRange = 2.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& thing = add_box(c.name, c.distance);
    thing.set_tag(c.tag);
    if (c.pickup) thing.add_component<kit::Pickup>();
    engine::SceneObject* wall = c.wall > 0.f ? &add_box("wall", c.wall) : nullptr;
    frames();
    EXPECT_EQ(player->use_reticle(), c.expect);
    EXPECT_EQ(player->aimed_usable() == &thing, c.expect);
    // Thing and wall are both removed before the next row, or they would stand in its line of
    // sight.
    world.destroy(thing);
    if (wall != nullptr) world.destroy(*wall);
    frames(2);
    EXPECT_FALSE(player->use_reticle());
  }
}

// The aim test walks the whole view ray only when a usable object's own collider is on it
// within reach; the answer is the walk's either way.
TEST_F(Reticle, TheViewRayIsWalkedOnlyWhenSomethingUsableIsOnItWithinReach) {
  struct Case {
    const char* name;
    glm::vec3 at;  // of the usable thing, or of a plain box when `kind` is none
    // The copied kinds go through instantiate, to show that a component or tag which came with the
    // copy counts as much as one set directly.
    enum Kind { none, pickup, tagged, copied_pickup, copied_tagged } kind;
    float wall;  // distance of a plain box straight ahead, 0 for none
    // These two differ in the wall row: the pickup is on the ray within reach, so the ray is
    // walked, but the walk meets the wall first and nothing is aimed at.
    bool walk, aim;
  };
  const Case cases[] = {
      {"a plain box straight ahead", {0.f, kEye, 2.f}, Case::none, 0.f, false, false},
      {"a pickup beside the ray", {3.f, kEye, 2.f}, Case::pickup, 0.f, false, false},
      {"a pickup out of reach", {0.f, kEye, 4.f}, Case::pickup, 0.f, false, false},
      {"a pickup straight ahead", {0.f, kEye, 2.f}, Case::pickup, 0.f, true, true},
      {"a tagged object straight ahead", {0.f, kEye, 2.f}, Case::tagged, 0.f, true, true},
      {"a copied pickup", {0.f, kEye, 2.f}, Case::copied_pickup, 0.f, true, true},
      {"a copied tagged object", {0.f, kEye, 2.f}, Case::copied_tagged, 0.f, true, true},
      {"a pickup behind a wall", {0.f, kEye, 2.f}, Case::pickup, 1.f, true, false},
  };
  player->useRange = 2.5f;
  auto& physics = world.system<engine::PhysicsSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* made = &add_box(c.name, 0.f);
    made->transform().set_position(c.at);
    if (c.kind == Case::pickup || c.kind == Case::copied_pickup)
      made->add_component<kit::Pickup>();
    if (c.kind == Case::tagged || c.kind == Case::copied_tagged) made->set_tag("Usable");
    engine::SceneObject* thing = made;
    if (c.kind == Case::copied_pickup || c.kind == Case::copied_tagged) {
      made->set_active(false);  // the template stays out of the world
      thing = &world.instantiate(*made, c.at, glm::quat(1, 0, 0, 0));
      thing->set_active(true);
    }
    engine::SceneObject* wall = c.wall > 0.f ? &add_box("wall", c.wall) : nullptr;
    frames();
    // Read after a first frame that lets the new boxes settle in, so the difference counts the
    // walks of exactly one frame.
    const std::uint64_t before = physics.raycast_all_count();
    frames();
    EXPECT_EQ(physics.raycast_all_count() - before, c.walk ? 1u : 0u);
    EXPECT_EQ(player->aimed_usable() == thing, c.aim);
    EXPECT_EQ(player->use_reticle(), c.aim);
    // For the copied kinds this is the inactive template, which needs removing besides its copy.
    world.destroy(*made);
    if (thing != made) world.destroy(*thing);
    if (wall != nullptr) world.destroy(*wall);
    frames();
  }
}

TEST_F(Reticle, HookFiresOnEachSwitchAndNotWhileItHolds) {
  std::vector<bool> calls;
  player->on_reticle_pickup = [&](bool on) { calls.push_back(on); };
  engine::SceneObject& crate = add_box("crate", 2.f);
  crate.add_component<kit::Pickup>();
  frames(3);
  EXPECT_EQ(calls, std::vector<bool>{true});
  crate.transform().set_position({3.f, kEye, 2.f});  // the view no longer falls on it
  frames(3);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  crate.transform().set_position({0.f, kEye, 2.f});
  frames();
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
  // No frame runs after this: death itself switches the reticle off and calls the hook.
  player->damage(1000.f);  // the dead aim at nothing
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

using Pickups = Rig;

TEST_F(Pickups, UseAddsToThatWeaponsReserveThenThePickupRemovesItself) {
  // The last argument is the starting reserve: 1, 2 and 3 for the weapons at index 0, 1 and 2. The
  // pickup names index 2, so 3 + 7 = 10 there and the other two keep theirs.
  add_weapon(true, 5, 1);
  add_weapon(false, 5, 2);
  add_weapon(false, 5, 3);
  engine::SceneObject& crate = add_box("crate", 2.f);
  auto& pickup = crate.add_component<kit::Pickup>();
  pickup.weaponIndex = 2;
  pickup.amount = 7;
  const engine::Handle<engine::SceneObject> crate_handle(&crate);
  frames();
  ASSERT_TRUE(player->use_reticle());

  world.input().touch().set_button("Use", true);
  frames();
  EXPECT_EQ(weapons[0]->ammo, 1);
  EXPECT_EQ(weapons[1]->ammo, 2);
  EXPECT_EQ(weapons[2]->ammo, 10);
  EXPECT_FALSE(crate_handle.alive());
  // The crate is gone and the button is still set, yet neither this call nor the next frame may
  // add anything.
  player->use();  // nothing aimed at any more
  frames();
  EXPECT_EQ(weapons[2]->ammo, 10);
  EXPECT_FALSE(player->use_reticle());
}

TEST_F(Pickups, TakingTwiceInOneFrameAddsOnce) {
  add_weapon(true, 5, 0);
  auto& pickup = add_box("crate", 2.f).add_component<kit::Pickup>();
  pickup.amount = 4;
  frames();
  // No frame passes between the two calls, so the pickup has to refuse the second one itself and
  // cannot count on having been removed.
  pickup.take(*player);
  pickup.take(*player);
  EXPECT_EQ(weapons[0]->ammo, 4);
}

// A reserve at either end of the 32-bit range stays there instead of wrapping round.
TEST_F(Pickups, TheReserveIsHeldWithinTheIntegerRange) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t reserve;
    std::int32_t amount;
    std::int32_t after;
  };
  // With kMax - 3 the sum would pass the end by 2 and is held at kMax, while kMax - 5 lands
  // exactly on it. A negative amount lowers the reserve and is held at kMin, and -2 + 5 = 3 shows
  // that sums inside the range are left alone.
  const Case cases[] = {
      {kMax, 5, kMax}, {kMax - 3, 5, kMax}, {kMax - 5, 5, kMax}, {kMin, -5, kMin}, {-2, 5, 3}};
  add_weapon(true, 5, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reserve);
    weapons[0]->ammo = c.reserve;
    auto& pickup = add_box("crate", 2.f).add_component<kit::Pickup>();
    pickup.amount = c.amount;
    pickup.take(*player);
    EXPECT_EQ(weapons[0]->ammo, c.after);
    // Lets the taken crate go before the next row puts another in the same place.
    frames();
  }
}

TEST_F(Pickups, AnIndexPastTheWeaponsEndsTheTakeAndLeavesThePickup) {
  add_weapon(true, 5, 0);
  engine::SceneObject& crate = add_box("crate", 2.f);
  // Only one weapon exists, so 0 is the one valid index.
  crate.add_component<kit::Pickup>().weaponIndex = 3;
  const engine::Handle<engine::SceneObject> crate_handle(&crate);
  frames();
  world.input().touch().set_button("Use", true);
  // The button stays down for both frames, yet the log may hold only one line about the failed
  // take.
  frames(2);
  EXPECT_EQ(weapons[0]->ammo, 0);
  EXPECT_TRUE(crate_handle.alive());
  EXPECT_EQ(count_containing("index 3 is past the end"), 1) << "one line for the failed take";
}

}  // namespace
}  // namespace kit_test
