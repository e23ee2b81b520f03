// GunRotate: a random spin from the world's generator when it starts, on the shop's models.

#include <glm/geometric.hpp>

#include "game/menu/gun_rotate.hpp"
#include "menu_fixture.hpp"
#include "platform/engine/components/rigid_body.hpp"

using menu_test::kFrame;
using menu_test::MenuRun;

namespace {

TEST(GunRotate, StartDrawsTheSpinFromTheWorldsGenerator) {
  for (const std::uint64_t seed : {1ull, 42ull, 9001ull}) {
    SCOPED_TRACE(seed);
    engine::World world(seed);
    engine::SceneObject& gun = world.create_object("gun");
    auto& body = gun.add_component<engine::RigidBody>();
    gun.add_component<game::GunRotate>();
    engine::Random expected = world.random();  // the same sequence, drawn here first
    world.run_frame(kFrame);
    const glm::vec3 want = expected.inside_unit_sphere();
    EXPECT_EQ(body.angular_velocity, want);
    EXPECT_LE(glm::length(body.angular_velocity), 1.f);
    EXPECT_GT(glm::length(body.angular_velocity), 0.f);
    world.run_frame(kFrame);
    EXPECT_EQ(body.angular_velocity, want) << "drawn once, at start";
  }
}

TEST(GunRotate, WithoutARigidBodyTheStartStopsWithOneLine) {
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  engine::World world;
  world.create_object("bare").add_component<game::GunRotate>();
  world.run_frame(kFrame);
  world.run_frame(kFrame);
  EXPECT_EQ(MenuRun::log_count("missing reference in GunRotate on \"bare\" (start)"), 1);
  engine::debug_log().set_capture(false);
}

// The models start when the shop first shows them: only the one on show spins, and it
// turns under the physics phase.
TEST(GunRotate, OnlyTheModelOnShowSpins) {
  engine::MemoryStore store;
  MenuRun run(store);
  run.call("Play");
  run.frame();
  const auto spin = [&](int i) {
    return run.menu->Guns.at(i)->get_component<engine::RigidBody>()->angular_velocity;
  };
  EXPECT_GT(glm::length(spin(0)), 0.f);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(spin(i), glm::vec3(0.f)) << "model " << i;
  const glm::quat before = run.menu->Guns.at(0)->transform().rotation();
  run.frame(30);
  EXPECT_NE(run.menu->Guns.at(0)->transform().rotation(), before);
}

}  // namespace
