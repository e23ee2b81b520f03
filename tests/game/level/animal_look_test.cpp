// The animals' bodies and gait: a jointed model per breed, a cadence that
// follows the ground speed, and a carcass lying on its side.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/content/animals.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"

namespace {

using test::LevelWorld;

// Angle of a joint's local rotation away from rest, degrees.
float bend(const engine::Handle<engine::SceneObject>& joint) {
  const glm::quat q = joint->transform().local_rotation();
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(q.w))));
}

// Walked at a steady pace, the legs cycle once a stride and swing; stopped,
// they come to rest.
TEST(AnimalGait, TheLegsCycleWithTheGroundSpeed) {
  LevelWorld lw(7);
  lw.to_play();
  game::GameController& gc = lw.gc();
  gc.Enemyspawner->set_active(true);
  lw.frame();
  engine::SceneObject& animal = gc.Enemyspawner->transform().child(0).scene_object();
  auto* gait = animal.get_component<game::AnimalGait>();
  ASSERT_NE(gait, nullptr);
  ASSERT_EQ(gait->Hips.size(), 4u);
  constexpr float kDt = 1.f / 60.f, kSpeed = 1.5f;  // metres per second
  glm::vec3 p = animal.transform().position();
  float turned = 0.f, last_phase = gait->phase(), max_bend = 0.f;
  for (int i = 0; i < 240; ++i) {  // 4 s
    p.x += kSpeed * kDt;
    animal.transform().set_position(p);
    lw.world.run_frame(kDt);
    float step = gait->phase() - last_phase;
    if (step < 0.f) step += glm::two_pi<float>();
    last_phase = gait->phase();
    if (i >= 60) turned += step;  // once the speed has settled
    max_bend = std::max(max_bend, bend(gait->Hips[0]));
  }
  const float cycles = turned / glm::two_pi<float>();
  EXPECT_NEAR(cycles, kSpeed * 3.f / gait->stride, 0.1f) << "one cycle a stride";
  EXPECT_GT(max_bend, 0.5f * gait->walkSwing);
  for (int i = 0; i < 120; ++i) lw.world.run_frame(kDt);
  EXPECT_LT(bend(gait->Hips[0]), 1.f) << "standing still";
}

// Every breed has its own jointed model; its carcass lies on its flank.
TEST(AnimalLook, EachBreedIsJointedAndItsCarcassLiesOnItsSide) {
  LevelWorld lw(7);
  for (const game::Breed& b : game::kAnimals) {
    SCOPED_TRACE(b.name);
    engine::SceneObject* animal = lw.world.find_any(std::string(b.name) + " Template");
    ASSERT_NE(animal, nullptr);
    const auto* gait = animal->get_component<game::AnimalGait>();
    ASSERT_NE(gait, nullptr);
    EXPECT_EQ(gait->Hips.size(), 4u);
    EXPECT_EQ(gait->Knees.size(), 4u);
    EXPECT_TRUE(gait->Neck.alive());
    const auto* hits = animal->get_component<game::Ai_Damaged>();
    ASSERT_NE(hits, nullptr);
    const engine::Transform& body = hits->Dead_Dear->transform().child(0);
    // The model's up lies along the ground: on its side.
    EXPECT_NEAR(std::abs(body.up().y), 0.f, 1e-3f);
    EXPECT_GT(body.position().y - animal->transform().position().y, 0.f) << "not in the ground";
  }
}

}  // namespace
