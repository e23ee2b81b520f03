// The animals' bodies and gait: a jointed model per breed, a cadence that
// follows the ground speed, and a carcass lying on its side.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/ai/animal_pose.hpp"
#include "game/content/animals.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/carcass_fall.hpp"
#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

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
  // Close to the player, where the jointed model is drawn.
  const engine::Transform& player = gc.playerpos.at(0)->transform();
  glm::vec3 p = player.position() + 10.f * player.forward();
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
    // The head is the animation state machine's: its pose nods it and lunges
    // it in a strike.
    const auto* pose = animal->get_component_in_children<game::AnimalPose>(true);
    ASSERT_NE(pose, nullptr);
    EXPECT_TRUE(pose->head.alive());
    const auto* hits = animal->get_component<game::Ai_Damaged>();
    ASSERT_NE(hits, nullptr);
    const engine::Transform& body = hits->Dead_Dear->transform().child(0);
    // The model's up lies along the ground: on its side.
    EXPECT_NEAR(std::abs(body.up().y), 0.f, 1e-3f);
    EXPECT_GT(body.position().y - animal->transform().position().y, 0.f) << "not in the ground";
  }
}

// Near the camera the jointed model is drawn, far off its two-part form; the
// switch has slack, so an animal at the edge does not flicker.
TEST(AnimalLook, FarAnimalsDrawTheirSimpleForm) {
  LevelWorld lw(7);
  lw.to_play();
  game::GameController& gc = lw.gc();
  gc.Enemyspawner->set_active(true);
  lw.frame();
  engine::SceneObject& animal = gc.Enemyspawner->transform().child(0).scene_object();
  auto* gait = animal.get_component<game::AnimalGait>();
  ASSERT_NE(gait, nullptr);
  const engine::Transform& eye = lw.world.system<engine::RenderState>().main_camera()->transform();
  auto put_at = [&](float metres) {
    animal.transform().set_position(eye.position() + metres * eye.forward());
    lw.frame();
  };
  struct Step {
    float metres;
    bool detailed;
  };
  const float d = gait->detailDistance;
  for (const Step s : {Step{10.f, true}, Step{d + 2.f, true}, Step{d + 10.f, false},
                       Step{d - 2.f, false}, Step{d - 10.f, true}}) {
    SCOPED_TRACE(s.metres);
    put_at(s.metres);
    EXPECT_EQ(gait->detailed(), s.detailed);
    EXPECT_EQ(gait->Detail->active_self(), s.detailed);
    EXPECT_EQ(gait->Far->active_self(), !s.detailed);
  }
}

// A kill's carcass falls from standing onto its side, and then lies still.
TEST(AnimalLook, TheCarcassFallsOntoItsSide) {
  LevelWorld lw(7, {{"Level", 4}});
  lw.to_play();
  game::GameController& gc = lw.gc();
  gc.Enemyspawner->set_active(true);
  lw.frame();
  engine::SceneObject& animal = gc.Enemyspawner->transform().child(0).scene_object();
  auto* hits = animal.get_component<game::Ai_Damaged>();
  ASSERT_NE(hits, nullptr);
  hits->My_Health = 1.f;
  hits->Get_Damage();
  game::CarcassFall* fall = nullptr;
  for (engine::Behaviour* b : lw.world.behaviours_of("CarcassFall"))
    if (b->scene_object().active_in_hierarchy()) fall = static_cast<game::CarcassFall*>(b);
  ASSERT_NE(fall, nullptr) << "a carcass copy is out";
  constexpr float kDt = 1.f / 60.f;
  lw.world.run_frame(kDt);
  const engine::Transform& body = fall->Body->transform();
  EXPECT_GT(std::abs(body.up().y), 0.9f) << "still standing at first";
  for (int i = 0; i < 60; ++i) lw.world.run_frame(kDt);
  EXPECT_TRUE(fall->fallen());
  EXPECT_NEAR(body.up().y, 0.f, 1e-3f) << "on its side";
}

}  // namespace
