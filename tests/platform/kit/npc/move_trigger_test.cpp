#include <string>
#include <vector>

#include "npc_fixture.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/kit/npc/move_trigger.hpp"

namespace npc_test {
namespace {

TEST_F(NpcWorld, MoveTriggerSendsAndTurnsItsNpcOnceWhenThePlayerEnters) {
  FakeAgent& dog = agent("Dog", 1, {0.f, 0.f, 0.f});
  engine::SceneObject& dest = world.create_object("Dest");
  dest.transform().set_position({8.f, 0.f, 4.f});
  engine::SceneObject& look = world.create_object("Look");
  look.transform().set_position({-3.f, 0.f, 9.f});
  engine::SceneObject& zone = world.create_object("Zone");
  zone.transform().set_position({0.f, 1.f, 20.f});
  auto& box = zone.add_component<engine::Collider>();
  box.shape = engine::BoxShape{{2.f, 2.f, 2.f}};
  box.is_trigger = true;
  box.refresh();
  auto& trigger = zone.add_component<kit::MoveTrigger>();
  trigger.npcToMove = &dog.scene_object();
  trigger.movePosition = &dest;
  trigger.lookPosition = &look;
  trigger.leadPlayer = true;
  // Starts 10 short of the zone's centre along z, well outside the box, so the first check sees a
  // trigger that nothing has entered.
  add_player({0.f, 0.f, 10.f});
  frames(2);
  EXPECT_TRUE(dog.calls.empty()) << "not before the player is inside";

  player->transform().set_position({0.f, 0.f, 20.f});
  frames(2);
  // The entries show x and z only: Dest at (8, 0, 4) reads "8,4" and Look at (-3, 0, 9) reads
  // "-3,9". The move must come before the turn.
  EXPECT_EQ(dog.calls, (std::vector<std::string>{"go 8,4 run", "turn -3,9"}));
  EXPECT_TRUE(dog.traits.followed);
  EXPECT_TRUE(dog.traits.leadPlayer);

  // Out and in again: the second entry must add nothing to the two calls.
  player->transform().set_position({0.f, 0.f, 10.f});
  frames(2);
  player->transform().set_position({0.f, 0.f, 20.f});
  frames(2);
  EXPECT_EQ(dog.calls.size(), 2u) << "a trigger moves its NPC once";
}

}  // namespace
}  // namespace npc_test
