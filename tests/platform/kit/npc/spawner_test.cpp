#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "npc_fixture.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace npc_test {
namespace {

struct Spawning : NpcWorld {
  engine::SceneObject* prefab = nullptr;
  kit::NpcSpawner* spawner = nullptr;
  kit::WaypointGroup* group = nullptr;

  void SetUp() override {
    NpcWorld::SetUp();
    add_player({40.f, 0.f, -8.f});
    prefab = &world.create_object("Animal Template");
    // Switched off before the agent is added, so the template is at no time active with an agent
    // on it.
    prefab->set_active(false);
    prefab->add_component<FakeAgent>();
    engine::SceneObject& g = world.create_object("Spawner");
    g.transform().set_position({5.f, 0.f, 6.f});
    // A quarter turn about y carries forward from +z to +x, the direction the copy is later
    // expected to face.
    g.transform().set_rotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
    spawner = &g.add_component<kit::NpcSpawner>();
    spawner->NPCPrefab = prefab;
    engine::SceneObject& route = world.create_object("Route");
    group = &route.add_component<kit::WaypointGroup>();
    for (float x : {10.f, 20.f, 30.f}) {
      engine::SceneObject& w = world.create_object("Waypoint", &route.transform());
      w.transform().set_position({x, 0.f, 1.f});
      group->wayPoints.emplace_back(&w);
    }
    spawner->waypointGroup = group;
    spawner->firstWaypoint = 1;
  }
  FakeAgent& spawn() {
    engine::SceneObject* g = spawner->Spawn();
    EXPECT_NE(g, nullptr);
    return *g->get_component<FakeAgent>();
  }
};

TEST_F(Spawning, SetsTheFieldsInOrderBeforeTheCopyStartsAndSendsItOnward) {
  FakeAgent& a = spawn();
  // Enabling comes after the fields, so the agent sees itself spawned and
  // leaves its start-up to the spawner, which starts it once.
  EXPECT_EQ(a.calls,
            (std::vector<std::string>{"spawner", "spawned", "patrolRoute 1", "standWatch",
                                      "walkOnPatrol", "enable spawned", "SpawnNPC", "go 20,1 run"}))
      << "the waypoint at index firstWaypoint counted from zero";
  EXPECT_EQ(a.spawner.get(), spawner);
  EXPECT_EQ(a.patrolRoute.get(), group);
  EXPECT_FALSE(a.standWatch);
  EXPECT_FALSE(a.walkOnPatrol);
  EXPECT_FALSE(a.traits.huntPlayer);
  EXPECT_TRUE(a.scene_object().active_self());
  EXPECT_FALSE(prefab->active_self()) << "the template stays as it was";
  const glm::vec3 p = a.transform().position();
  EXPECT_FLOAT_EQ(p.x, 5.f);
  EXPECT_FLOAT_EQ(p.z, 6.f);
  // The dot product of two unit vectors is 1 only when they point the same way, so this shows that
  // the copy took over the spawner's rotation.
  EXPECT_NEAR(glm::dot(a.transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-5f);
  EXPECT_EQ(spawner->live_count(), 1);
}

TEST_F(Spawning, HuntersGoToThePlayerAndMissingWaypointsSendNobody) {
  spawner->huntPlayer = true;
  FakeAgent& hunter = spawn();
  // The write of huntPlayer appears only when the spawner hunts. The last entry is the player's
  // place, (40, -8): hunting wins over the route, although a valid waypoint is set.
  EXPECT_EQ(hunter.calls, (std::vector<std::string>{"spawner", "spawned", "huntPlayer",
                                                    "patrolRoute 1", "standWatch", "walkOnPatrol",
                                                    "enable spawned", "SpawnNPC", "go 40,-8 run"}));
  EXPECT_TRUE(hunter.traits.huntPlayer);

  spawner->huntPlayer = false;
  spawner->firstWaypoint = 3;  // one past the end when counted from zero
  FakeAgent& past = spawn();
  // The agent is still started, but no "go" follows: a bad index, like a missing group, costs only
  // the first order.
  EXPECT_EQ(past.calls.back(), "SpawnNPC");
  spawner->waypointGroup.reset();
  FakeAgent& none = spawn();
  EXPECT_EQ(none.calls.back(), "SpawnNPC");
}

TEST_F(Spawning, ForgetsRemovedNpcsAndKeepsItsCountWhenSpawningByItself) {
  spawner->maxNpcs = 2;
  spawner->spawnDelay = 1.f;
  spawner->set_enabled(false);
  spawner->set_enabled(true);  // the timer starts at enable
  frames(10);                  // 0.5 s
  EXPECT_EQ(spawner->live_count(), 0);
  // 22 frames of 0.05 s make 1.1 s since the timer started, just past the delay of 1 s.
  frames(12);
  EXPECT_EQ(spawner->live_count(), 1);
  // Another 3 s would be time for more copies, but the limit of 2 holds.
  frames(60);
  EXPECT_EQ(spawner->live_count(), 2) << "no more than maxNpcs";

  std::vector<FakeAgent*> live;
  // The template carries an agent too, so it has to be left out to find just the spawned ones.
  for (const auto& g : world.objects())
    if (auto* a = g->get_component<FakeAgent>(); a != nullptr && g.get() != prefab)
      live.push_back(a);
  ASSERT_EQ(live.size(), 2u);
  spawner->remove(*live[0]);
  EXPECT_EQ(spawner->live_count(), 1);
  // Again 1.1 s, enough for one more delay to pass once there is room.
  frames(22);
  EXPECT_EQ(spawner->live_count(), 2) << "a removed NPC makes room";
}

TEST_F(Spawning, NothingWithoutATemplateAgent) {
  spawner->NPCPrefab.reset();
  EXPECT_EQ(spawner->Spawn(), nullptr);
  // This template exists but has no agent on it, which must end the same way as having no
  // template.
  spawner->NPCPrefab = &world.create_object("Rock");
  EXPECT_EQ(spawner->Spawn(), nullptr);
}

}  // namespace
}  // namespace npc_test
