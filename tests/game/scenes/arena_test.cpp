// The arena scene: what it holds, and that its animals come alive when
// activated, chase and strike a player who never dies there.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/ai/ai.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/int_store.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace {

// Loads the arena scene into a world without a window and steps it frame by frame. The fixture
// seeds the store, attaches it and registers the scenes before loading, because the player's
// weapon and ammunition come from the store as the scene is built. One test inspects the scene as
// loaded, with its animals and wall still inactive; the other activates the wolf and watches the
// player's hit points as it attacks.
constexpr float kStep = 1.f / 32.f;  // seconds a frame

struct Arena : ::testing::Test {
  // Declared before the world, so it is destroyed after it; the world holds only a pointer to it.
  engine::MemoryStore store;
  engine::World world{5};

  void SetUp() override {
    store.set_int("weapon", 2);
    store.set_int("Ammo2", 17);
    world.set_store(&store);
    game::register_scenes(world.scenes());
    world.load_scene_now(game::kArenaScene);
  }
  void run(float seconds) {
    // A step of 1/32 is exact in binary, so the sum does not drift and run(1.f) is exactly 32
    // frames.
    for (float t = 0.f; t < seconds; t += kStep) world.run_frame(kStep);
  }
  // Finds inactive objects too, which the animals and the wall are after loading. Throwing on a
  // missing name lets callers use the reference without a check.
  engine::SceneObject& object(const std::string& name) const {
    engine::SceneObject* g = world.find_any(name);
    if (g == nullptr) throw engine::MissingReference(name.c_str());
    return *g;
  }
  static void expect_at(const engine::SceneObject& g, glm::vec3 p) {
    const glm::vec3 at = g.transform().position();
    EXPECT_NEAR(at.x, p.x, 1e-4f) << g.name();
    EXPECT_NEAR(at.y, p.y, 1e-4f) << g.name();
    EXPECT_NEAR(at.z, p.z, 1e-4f) << g.name();
  }
  static std::vector<glm::vec3> points(const kit::WaypointGroup& g) {
    std::vector<glm::vec3> out;
    for (std::int32_t i = 0; i < g.count(); ++i) out.push_back(g.waypoint(i)->position());
    return out;
  }
};

TEST_F(Arena, HoldsThePlayerTheAnimalsTheWallAndTheRoutes) {
  ASSERT_EQ(world.current_scene(), game::kArenaScene);
  ASSERT_NE(kit::find_npc_registry(world), nullptr);

  engine::SceneObject& player = object("Player");
  expect_at(player, {0.f, 0.f, 0.f});
  // Both vectors have length one, so a dot product of 1 means the player faces straight along +z.
  EXPECT_NEAR(glm::dot(player.transform().forward(), glm::vec3(0.f, 0.f, 1.f)), 1.f, 1e-5f);
  const kit::WeaponInventory* inventory = player.get_component<kit::PlayerState>()->inventory();
  ASSERT_NE(inventory, nullptr);
  for (std::size_t i = 0; i < inventory->weapons.size(); ++i) {
    const kit::Weapon& w = *inventory->weapons[i];
    // Loops over the whole inventory, so a second owned weapon fails as surely as a missing one.
    EXPECT_EQ(w.owned, i == 2) << "the stored weapon only, weapon " << i;
    if (i == 2) {
      EXPECT_EQ(w.ammo, 17) << "with its stored ammunition";
    }
  }

  // Four animals, in this order, held back and standing watch.
  struct Spot {
    const char* name;
    glm::vec3 at;
  };
  const std::vector<Spot> spots = {{"Deer", {0.f, 0.f, 20.f}},
                                   {"Wild Boar", {20.f, 0.f, 0.f}},
                                   {"Wolf", {-20.f, 0.f, 0.f}},
                                   {"Brown Bear", {0.f, 0.f, -20.f}}};
  // The search takes in behaviours on inactive objects, and the order it returns them in is
  // checked against the list above.
  const std::vector<engine::Behaviour*> agents = world.behaviours_of("AI");
  ASSERT_EQ(agents.size(), spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    // The cast is unchecked and relies on "AI" being the class name of game::AI alone.
    const auto& ai = static_cast<const game::AI&>(*agents[i]);
    const engine::SceneObject& g = ai.scene_object();
    EXPECT_EQ(g.name(), spots[i].name);
    EXPECT_FALSE(g.active_self()) << g.name();
    expect_at(g, spots[i].at);
    EXPECT_NEAR(glm::dot(g.transform().forward(), glm::vec3(0.f, 0.f, 1.f)), 1.f, 1e-5f);
    EXPECT_TRUE(ai.standWatch) << g.name();
    EXPECT_EQ(ai.firstWaypoint, 1) << g.name();
  }

  const auto& boar = *object("Wild Boar").get_component<game::AI>();
  const auto& wolf = *object("Wolf").get_component<game::AI>();
  ASSERT_TRUE(boar.patrolRoute.alive());
  ASSERT_TRUE(wolf.patrolRoute.alive());
  EXPECT_EQ(boar.patrolRoute->scene_object().name(), "Arena Route");
  EXPECT_EQ(wolf.patrolRoute->scene_object().name(), "Arena Pair");
  // Order matters as well as position: the route runs round a square of 60 m a side centred on the
  // player.
  EXPECT_EQ(points(*boar.patrolRoute),
            (std::vector<glm::vec3>{
                {30.f, 0.f, 30.f}, {30.f, 0.f, -30.f}, {-30.f, 0.f, -30.f}, {-30.f, 0.f, 30.f}}));
  EXPECT_EQ(points(*wolf.patrolRoute),
            (std::vector<glm::vec3>{{-20.f, 0.f, 30.f}, {-20.f, 0.f, -30.f}}));

  engine::SceneObject& wall = object("Arena Wall");
  EXPECT_FALSE(wall.active_self());
  // With a half height of 1.5 the centre at y = 1.5 puts the foot of the wall on the ground. At x
  // = -10 it stands midway between the wolf and the player.
  expect_at(wall, {-10.f, 1.5f, 0.f});
  const auto* box = std::get_if<engine::BoxShape>(&wall.get_component<engine::Collider>()->shape);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->half_extents, glm::vec3(0.5f, 1.5f, 3.f)) << "1 m thick, 3 m high, 6 m wide";
}

TEST_F(Arena, AnActivatedWolfComesForThePlayerWhoNeverDiesHere) {
  engine::SceneObject& player = object("Player");
  auto& state = *player.get_component<kit::PlayerState>();
  engine::SceneObject& wolf = object("Wolf");
  run(1.f);
  // The player stays where the arena puts it, dead east of the wolf along its row.
  wolf.set_active(true);
  run(1.f);
  const kit::NpcRegistry& registry = *kit::find_npc_registry(world);
  // The other three animals are still inactive, so an entry for any of them would make the count
  // more than 1.
  ASSERT_EQ(registry.count(), 1u) << "the wolf entered itself";
  EXPECT_EQ(registry.npc(0), wolf.get_component<game::AI>());

  // Within 20 m and not behind it: the wolf sees the player, runs in and strikes.
  float lowest = state.hitPoints;
  int refills = 0;
  // 32 frames a second for 40 seconds, 1280 in all.
  for (int i = 0; i < 32 * 40; ++i) {
    const float before = state.hitPoints;
    world.run_frame(kStep);
    lowest = std::min(lowest, state.hitPoints);
    // Blows only lower the hit points, so a rise across one frame marks a refill.
    if (state.hitPoints > before) ++refills;
  }
  // The wolf started 20 m away, so ending within 4 m shows that it ran in and stayed.
  EXPECT_LT(glm::distance(wolf.transform().position(), player.transform().position()), 4.f);
  EXPECT_LT(lowest, state.maxHitPoints) << "it struck";
  EXPECT_GT(refills, 0) << "enough blows to kill, over 40 s";
  EXPECT_FALSE(state.dead());
}

}  // namespace
