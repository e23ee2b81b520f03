// The animals' bodies and gait: a jointed model per breed, a cadence that
// follows the ground speed, and the death fall of the animation state
// machine, which leaves the animal's model lying on its side as the carcass.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/ai/animal_pose.hpp"
#include "game/content/animals.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/body_removing.hpp"
#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"
#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/npc/character_health.hpp"

namespace {

using test::LevelWorld;
namespace q = engine::quadruped_anim;

void step(LevelWorld& lw, int frames) {
  for (int i = 0; i < frames; ++i) lw.world.run_frame(1.f / 60.f);
}

// An animal's model, as the carcass keeps it: the pose, the state machine and
// the jointed model's root.
struct Body {
  explicit Body(engine::SceneObject& animal)
      : pose(animal.get_component_in_children<game::AnimalPose>()),
        model(pose != nullptr ? &pose->scene_object() : nullptr) {
    if (pose == nullptr || pose->body.empty()) throw engine::MissingReference("no animal pose");
  }
  engine::AnimatorComponent& animator() const {
    return *model->get_component<engine::AnimatorComponent>();
  }
  int death_state() const { return animator().controller()->find_state(0, q::kDeath); }
  const engine::Transform& root() const { return pose->body.at(0)->transform(); }

  game::AnimalPose* pose;
  engine::Handle<engine::SceneObject> model;
};

void kill_by_hits(engine::SceneObject& animal) {
  auto* hits = animal.get_component<game::Ai_Damaged>();
  if (hits == nullptr) throw engine::MissingReference("no hit handler");
  hits->My_Health = 1.f;
  hits->Get_Damage();
}

// Angle of a joint's local rotation away from rest, degrees.
float bend(const engine::Handle<engine::SceneObject>& joint) {
  const glm::quat q = joint->transform().local_rotation();
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(q.w))));
}

// How far the front-left hip swings over a second's walk along +x from `p` (moved
// on as it walks), after half a second to settle: from its least bend to its
// widest (a leg left unposed holds one angle).
float hip_swing_over_a_walk(LevelWorld& lw, engine::SceneObject& animal,
                            const game::AnimalGait& gait, glm::vec3& p) {
  constexpr float kDt = 1.f / 60.f, kSpeed = 1.5f;  // metres per second
  float least = 180.f, widest = 0.f;
  for (int i = 0; i < 90; ++i) {
    p.x += kSpeed * kDt;
    animal.transform().set_position(p);
    lw.world.run_frame(kDt);
    if (i < 30) continue;
    least = std::min(least, bend(gait.Hips[0]));
    widest = std::max(widest, bend(gait.Hips[0]));
  }
  return widest - least;
}

// Plays the level and lets its herd out: the spawner's first animal.
engine::SceneObject& first_animal_out(LevelWorld& lw) {
  lw.to_play();
  lw.gc().Enemyspawner->set_active(true);
  lw.frame();
  return lw.gc().Enemyspawner->transform().child(0).scene_object();
}

// Walked at a steady pace, the legs cycle once a stride and swing; stopped,
// they come to rest.
TEST(AnimalGait, TheLegsCycleWithTheGroundSpeed) {
  LevelWorld lw(7);
  engine::SceneObject& animal = first_animal_out(lw);
  game::GameController& gc = lw.gc();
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

// The gait leaves its turns to the animal's pose while that pose runs, and
// writes them itself while it does not: with the pose disabled (or its model
// switched off and on again) the legs still swing at a walk.
TEST(AnimalGait, TheLegsSwingWhetherOrNotThePoseRuns) {
  LevelWorld lw(7);
  engine::SceneObject& animal = first_animal_out(lw);
  game::GameController& gc = lw.gc();
  auto* gait = animal.get_component<game::AnimalGait>();
  auto* pose = animal.get_component_in_children<game::AnimalPose>();
  ASSERT_NE(gait, nullptr);
  ASSERT_NE(pose, nullptr);
  const engine::Transform& player = gc.playerpos.at(0)->transform();
  glm::vec3 p = player.position() + 10.f * player.forward();
  const auto walk = [&] { return hip_swing_over_a_walk(lw, animal, *gait, p); };
  struct Case {
    const char* name;
    void (*change)(game::AnimalPose&);
  };
  const Case cases[] = {
      {"pose running", [](game::AnimalPose&) {}},
      {"pose disabled", [](game::AnimalPose& q) { q.set_enabled(false); }},
      {"pose enabled again", [](game::AnimalPose& q) { q.set_enabled(true); }},
      {"model switched off", [](game::AnimalPose& q) { q.scene_object().set_active(false); }},
      {"model switched on", [](game::AnimalPose& q) { q.scene_object().set_active(true); }},
  };
  for (const Case& c : cases) {
    c.change(*pose);
    // With its model switched off nothing of it is drawn or posed: only the
    // cases with the model on are walked.
    if (!pose->scene_object().active_in_hierarchy()) continue;
    EXPECT_GT(walk(), 0.5f * gait->walkSwing) << c.name;
  }
}

// The joints of an animal out of the camera's view, or shown in its far form,
// are left as they are; back in view and near, they swing again. Walked in
// turn in front of the player, behind, in front, far ahead and near again.
TEST(AnimalGait, TheJointsWaitOutOfViewAndFarOffAndSwingAgainInView) {
  LevelWorld lw(7);
  engine::SceneObject& animal = first_animal_out(lw);
  game::GameController& gc = lw.gc();
  auto* gait = animal.get_component<game::AnimalGait>();
  ASSERT_NE(gait, nullptr);
  const engine::Transform& player = gc.playerpos.at(0)->transform();
  // The hip's swing over a walk `ahead` metres along the player's facing
  // (behind when negative).
  const auto swing_at = [&](float ahead) {
    glm::vec3 p = player.position() + ahead * player.forward();
    return hip_swing_over_a_walk(lw, animal, *gait, p);
  };
  struct Case {
    const char* name;
    float ahead;  // metres
    bool swings;
  };
  const Case cases[] = {
      {"in view", 10.f, true},    {"behind", -10.f, false},   {"in view again", 10.f, true},
      {"far ahead", 90.f, false}, {"near again", 10.f, true},
  };
  for (const Case& c : cases) {
    const float swing = swing_at(c.ahead);
    EXPECT_EQ(gait->seen(), c.ahead > 0.f) << c.name;
    if (c.swings)
      EXPECT_GT(swing, 0.5f * gait->walkSwing) << c.name;
    else
      EXPECT_LT(swing, 0.01f) << c.name;
  }
}

// Every breed has its own jointed model, and a kill lays that model on its
// flank: turned as the animal stood, over where it stood, not in the ground.
TEST(AnimalLook, EachBreedIsJointedAndFallsOntoItsSide) {
  LevelWorld lw(7, {{"Level", 9}});
  lw.to_play();
  const engine::Transform& eye = lw.world.system<engine::RenderState>().main_camera()->transform();
  for (const game::Breed& b : game::kAnimals) {
    SCOPED_TRACE(b.name);
    engine::SceneObject* tmpl = lw.world.find_any(std::string(b.name) + " Template");
    ASSERT_NE(tmpl, nullptr);
    const glm::vec3 at = eye.position() + 8.f * eye.forward();
    engine::SceneObject& animal =
        lw.world.instantiate(*tmpl, at, glm::angleAxis(1.2f, glm::vec3(0.f, 1.f, 0.f)));
    animal.set_active(true);
    step(lw, 1);
    const auto* gait = animal.get_component<game::AnimalGait>();
    ASSERT_NE(gait, nullptr);
    EXPECT_EQ(gait->Hips.size(), 4u);
    EXPECT_EQ(gait->Knees.size(), 4u);
    Body body(animal);
    EXPECT_TRUE(body.pose->head.alive()) << "the state machine's pose nods the head";
    const glm::vec3 facing = body.root().forward();
    const glm::vec3 stood = animal.transform().position();

    kill_by_hits(animal);
    step(lw, 120);  // 2 s
    ASSERT_TRUE(body.model.alive()) << "the carcass keeps the animal's own model";
    EXPECT_NE(body.model->transform().root().scene_object().get_component<game::bodyRemoving>(),
              nullptr)
        << "in the carcass";
    EXPECT_TRUE(body.animator().is_current_state(q::kDeath));
    EXPECT_NEAR(body.root().up().y, 0.f, 1e-3f) << "on its side";
    EXPECT_GT(glm::dot(body.root().forward(), facing), 0.999f) << "facing as it stood";
    EXPECT_NEAR(body.root().position().y - stood.y, 0.5f * b.body_width, 1e-3f)
        << "resting on its flank";
  }
}

// Near the camera the jointed model is drawn, far off its two-part form; the
// switch has slack, so an animal at the edge does not flicker.
TEST(AnimalLook, FarAnimalsDrawTheirSimpleForm) {
  LevelWorld lw(7);
  engine::SceneObject& animal = first_animal_out(lw);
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

// The kill by the player's shots: the animal goes, its model stays in the
// carcass and falls over the Death clip, from standing to its side; a pause
// holds the fall where it is.
TEST(AnimalFall, TheFallPlaysOutInGameTimeAndHoldsWhilePaused) {
  LevelWorld lw(7, {{"Level", 4}});
  engine::SceneObject& animal = first_animal_out(lw);
  game::GameController& gc = lw.gc();
  const engine::Handle<engine::SceneObject> alive = &animal;
  Body body(animal);
  kill_by_hits(animal);
  step(lw, 1);
  EXPECT_FALSE(alive.alive());
  ASSERT_TRUE(body.model.alive());
  EXPECT_GT(body.root().up().y, 0.9f) << "still standing at first";
  step(lw, 30);  // half a second into the fall
  const float tipped = body.root().up().y;
  EXPECT_LT(tipped, 0.9f);
  EXPECT_GT(tipped, 0.05f);

  gc.Pause();
  ASSERT_EQ(lw.time_scale(), 0.f);
  const glm::quat held = body.root().rotation();
  const float clip = body.animator().normalized_time();
  step(lw, 120);
  EXPECT_EQ(body.root().rotation(), held);
  EXPECT_EQ(body.animator().normalized_time(), clip);

  gc.Resume();
  step(lw, 90);
  EXPECT_TRUE(body.animator().is_current_state(q::kDeath));
  EXPECT_NEAR(body.root().up().y, 0.f, 1e-3f) << "on its side";
}

// Far off, where the two-part form stands in for the jointed model, the
// animal falls in that form.
TEST(AnimalFall, FarOffTheSimpleFormFallsToo) {
  // By the player's shots and by the kit's health (as the dog's strikes kill),
  // which leaves the animal's gait in place.
  for (const bool shots : {true, false}) {
    SCOPED_TRACE(shots ? "shots" : "the kit's health");
    LevelWorld lw(7, {{"Level", 4}});
    engine::SceneObject& animal = first_animal_out(lw);
    const auto* gait = animal.get_component<game::AnimalGait>();
    ASSERT_NE(gait, nullptr);
    const engine::Transform& eye =
        lw.world.system<engine::RenderState>().main_camera()->transform();
    animal.transform().set_position(eye.position() + (gait->detailDistance + 10.f) * eye.forward());
    step(lw, 1);
    ASSERT_FALSE(gait->detailed());
    Body body(animal);
    ASSERT_EQ(body.pose->body.size(), 2u);
    const engine::Transform& far = body.pose->body[1]->transform();
    ASSERT_TRUE(far.scene_object().active_in_hierarchy());
    if (shots) {
      kill_by_hits(animal);
    } else {
      auto* health = animal.get_component<kit::CharacterHealth>();
      ASSERT_NE(health, nullptr);
      health->apply_damage(health->hitPoints, nullptr);
    }
    step(lw, 120);
    EXPECT_NEAR(far.up().y, 0.f, 1e-3f) << "on its side";
  }
}

// Struck down in the middle of its own strike, by any route, an animal still
// falls; what its agent writes afterwards does not get it up again, and the
// kill is counted once, or not at all for the player's dog.
TEST(AnimalFall, ADeathInMidStrikeStillFallsWhicheverRouteKillsIt) {
  enum class Kill { shots, dog_strikes, dog_dies };
  struct Route {
    const char* name;
    Kill kill;
    int kills;  // added to the level's count
  };
  for (const Route r : {Route{"the player's shots", Kill::shots, 1},
                        Route{"the dog's strikes (the kit's health)", Kill::dog_strikes, 1},
                        Route{"the dog itself (a swap to its carcass)", Kill::dog_dies, 0}}) {
    SCOPED_TRACE(r.name);
    LevelWorld lw(7, {{"Level", 4}});
    lw.to_play();
    game::GameController& gc = lw.gc();
    gc.Enemyspawner->set_active(true);
    lw.frame();
    engine::SceneObject* dog = lw.world.find("Hunting Dog");
    ASSERT_NE(dog, nullptr);
    engine::SceneObject& animal =
        r.kill == Kill::dog_dies ? *dog : gc.Enemyspawner->transform().child(0).scene_object();
    Body body(animal);
    // A strike, as the agent starts one.
    body.animator().set_integer(q::kAnimState, q::kAttackValue);
    body.animator().set_trigger(q::kAttackTrigger);
    step(lw, 10);
    ASSERT_TRUE(body.animator().is_current_state(q::kAttack));
    ASSERT_LT(body.animator().normalized_time(), 0.9f) << "still striking";

    const std::int32_t kills = gc.Enemieskilled;
    auto* health = animal.get_component<kit::CharacterHealth>();
    ASSERT_NE(health, nullptr);
    if (r.kill == Kill::shots)
      kill_by_hits(animal);
    else
      health->apply_damage(health->hitPoints, r.kill == Kill::dog_strikes ? dog : nullptr);
    // A body left where it fell stays in view of the camera, where it is posed.
    const engine::Transform& eye =
        lw.world.system<engine::RenderState>().main_camera()->transform();
    animal.transform().set_position(eye.position() + 8.f * eye.forward());
    step(lw, 1);
    ASSERT_TRUE(body.model.alive());
    EXPECT_TRUE(body.animator().is_current_state(q::kDeath) ||
                body.animator().animator()->next_state() == body.death_state())
        << "cut short for the fall, not " << body.animator().current_state_name();
    body.animator().set_integer(q::kAnimState, q::kAttackValue);
    body.animator().set_trigger(q::kAttackTrigger);
    step(lw, 120);
    EXPECT_TRUE(body.animator().is_current_state(q::kDeath));
    EXPECT_NEAR(body.root().up().y, 0.f, 1e-3f) << "on its side";
    EXPECT_EQ(gc.Enemieskilled, kills + r.kills);
  }
}

}  // namespace
