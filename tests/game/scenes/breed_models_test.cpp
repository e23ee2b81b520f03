// The animals' models: every breed stands on its feet and its carcass comes to
// rest lying on the ground; a walk folds the knees; cadence and the fall's
// timing hold their limits.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/ai/animal_pose.hpp"
#include "game/content/animals.hpp"
#include "game/scenes/models/animal_limbs.hpp"
#include "game/scenes/models/breed_models.hpp"
#include "game/scenes/models/death_fall.hpp"
#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace {

// Measures animal models by sampling points on their drawn shapes and carrying them into the
// world, where the ground is y = 0. outline samples one mesh, and extent_of gathers the lowest and
// highest point over an object's parts. The fixture builds a standing model, wires its animator to
// the pose and the gait, and runs frames so that legs swing and carcasses fall. The last test
// needs no world: it calls the cadence and roll formulas directly.
constexpr float kStep = 1.f / 32.f;

// Points on the surface of a drawn shape, in its object's space: enough to
// find how low it reaches.
std::vector<glm::vec3> outline(const engine::Mesh& mesh) {
  std::vector<glm::vec3> out;
  // Sixteen points, 22.5 degrees apart, at one height. On a tilted part the true lowest point can
  // fall between two samples, so results come out slightly high.
  auto ring = [&](float y, float r) {
    for (int i = 0; i < 16; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 16.f;
      out.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
  };
  // Nine rows from -90 to 90 degrees, so both poles are included and an upright ball gives its
  // exact lowest point.
  auto ball = [&](glm::vec3 c, float r) {
    for (int k = -4; k <= 4; ++k) {
      const float phi = 1.5707963f * static_cast<float>(k) / 4.f;
      for (int i = 0; i < 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.f;
        out.push_back(c + r * glm::vec3(std::cos(phi) * std::cos(a), std::sin(phi),
                                        std::cos(phi) * std::sin(a)));
      }
    }
  };
  if (const auto* s = std::get_if<engine::SphereMesh>(&mesh)) ball({0, 0, 0}, s->radius);
  if (const auto* c = std::get_if<engine::CapsuleMesh>(&mesh)) {
    // The height includes the round ends: height 1 and radius 0.2 give 0.3, and the ends reach
    // 0.5. Clamping at 0 turns a capsule shorter than its two ends into a ball. The side between
    // the ends needs no points, as it never reaches beyond them.
    const float half = std::max(0.f, 0.5f * c->height - c->radius);
    ball({0, half, 0}, c->radius);
    ball({0, -half, 0}, c->radius);
  }
  if (const auto* c = std::get_if<engine::CylinderMesh>(&mesh)) {
    ring(0.5f * c->height, c->radius);
    ring(-0.5f * c->height, c->radius);
  }
  if (const auto* c = std::get_if<engine::ConeMesh>(&mesh)) {
    // A cone's base sits at its origin and the tip at its full height, unlike the cylinder, which
    // is centred.
    ring(0.f, c->radius);
    out.push_back({0.f, c->height, 0.f});
  }
  // The size is the full edge length, hence the halves. Corners are enough, because a box is
  // lowest at one of them however it is turned.
  if (const auto* b = std::get_if<engine::BoxMesh>(&mesh))
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) out.push_back(b->size * glm::vec3(x, y, z));
  return out;
}

// The limits start the wrong way round, so the first point replaces both. An object that draws
// nothing keeps them, with parts at 0.
struct Extent {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  int parts = 0;
};

Extent extent_of(const engine::SceneObject& root) {
  Extent e;
  std::vector<engine::MeshRenderer*> renderers;
  root.get_components_in_children(renderers);
  for (const auto* r : renderers) {
    ++e.parts;
    for (const glm::vec3& p : outline(r->mesh)) {
      const float y = r->transform().transform_point(p).y;
      e.low = std::min(e.low, y);
      e.high = std::max(e.high, y);
    }
  }
  return e;
}

// Points into the content tables themselves, so the loop has to bind by reference; a copy would
// leave dangling pointers.
std::vector<const game::Breed*> breeds() {
  std::vector<const game::Breed*> out;
  for (const game::Breed& b : game::kAnimals) out.push_back(&b);
  out.push_back(&game::kHuntingDog);
  return out;
}

struct Models : ::testing::Test {
  engine::World world{3};
  // Fills made for the caller as well as returning the object. The animator is added after the
  // parts exist, so it has to be handed to the pose and the gait here before any frame runs.
  engine::SceneObject& model(const game::Breed& breed, game::BreedModel& made) {
    engine::World::BuildScope scope(world);
    engine::SceneObject& m = world.create_object(std::string(breed.name));
    made = game::build_breed_model(world, m, breed,
                                   engine::make_material("hide", {0.5f, 0.4f, 0.3f, 1.f}));
    auto& animator =
        m.add_component<engine::AnimatorComponent>(engine::make_quadruped_controller());
    made.pose->animator = &animator;
    made.gait->animator = &animator;
    return m;
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += kStep) world.run_frame(kStep);
  }
};

TEST_F(Models, EveryBreedStandsOnItsFeetAndItsCarcassLiesOnTheGround) {
  for (const game::Breed* breed : breeds()) {
    SCOPED_TRACE(std::string(breed->name));
    game::BreedModel made;
    const engine::SceneObject& standing = model(*breed, made);
    // Measured before any frame runs for this model, so it is the pose as built.
    const Extent up = extent_of(standing);
    EXPECT_GE(up.parts, 20) << "many parts, not a box on legs";
    EXPECT_NEAR(up.low, 0.f, 0.03f) << "the feet meet the ground";
    EXPECT_GT(up.high, breed->leg_height + 0.8f * breed->body_height) << "the back stands tall";

    engine::SceneObject* carcass = nullptr;
    {
      engine::World::BuildScope scope(world);
      carcass = &world.create_object(std::string(breed->name) + " Carcass");
      carcass->transform().set_position({0.f, 0.f, 50.f});
      game::build_breed_carcass(world, *carcass, *breed,
                                engine::make_material("hide", {0.5f, 0.4f, 0.3f, 1.f}));
    }
    // Gives the carcass time to finish falling before it is measured.
    run(1.f);
    const Extent down = extent_of(*carcass);
    // Lying on its side it is about as high as it was wide, and the body
    // rests on the ground; limbs and antlers may dig in a little.
    EXPECT_LT(down.high, 0.6f * up.high);
    // The lower bound lets parts sink by up to half the body's width; the upper one on the next
    // line catches a carcass left hanging more than 5 cm above the ground.
    EXPECT_GT(down.low, -0.5f * breed->body_width);
    EXPECT_LT(down.low, 0.05f);
  }
}

TEST_F(Models, AWalkSwingsTheLegsAndFoldsTheKneesWhileIdleLeavesThemStill) {
  game::BreedModel made;
  engine::SceneObject& deer = model(game::kAnimals[0], made);
  auto* animator = deer.get_component<engine::AnimatorComponent>();
  // Returns the largest fold of any knee over the whole time, as a knee bends and straightens
  // within each stride and a single frame could miss it.
  auto most_folded = [&](float seconds) {
    float fold = 0.f;
    for (float t = 0.f; t < seconds; t += kStep) {
      world.run_frame(kStep);
      for (const auto& knee : made.gait->knees)
        fold = std::max(
            fold, 2.f * std::acos(std::min(1.f, std::fabs(knee->transform().local_rotation().w))));
    }
    return glm::degrees(fold);
  };
  // Nothing has set the animation state yet, so this measures the controller's starting state.
  EXPECT_LT(most_folded(1.f), 0.5f) << "idle";
  animator->set_integer(engine::quadruped_anim::kAnimState, engine::quadruped_anim::kWalkValue);
  // Half the configured bend is enough, which leaves room for blending and for frames that miss
  // the peak.
  EXPECT_GT(most_folded(2.f), 0.5f * made.gait->kneeBend) << "walking";
}

TEST(AnimalTiming, CadenceFollowsSpeedWithinLimitsAndTheFallEndsLying) {
  struct Case {
    float speed, gait, rate;
  };
  // The rate is speed over gait speed, 0.9 / 1.2 = 0.75, held between 0.5 and 2: standing still
  // gives 0.5, and 30 / 6 = 5 is cut to 2. A gait of 0 or a speed that is not a number gives the
  // normal rate 1.
  for (const Case& c :
       {Case{1.2f, 1.2f, 1.f}, Case{0.9f, 1.2f, 0.75f}, Case{0.f, 1.2f, 0.5f}, Case{30.f, 6.f, 2.f},
        Case{3.f, 0.f, 1.f}, Case{std::numeric_limits<float>::quiet_NaN(), 6.f, 1.f}})
    EXPECT_FLOAT_EQ(game::AnimalLimbs::cadence(c.speed, c.gait), c.rate)
        << c.speed << " m/s at a " << c.gait << " m/s gait";

  EXPECT_FLOAT_EQ(game::DeathFall::roll_at(0.f, 0.7f, 90.f), 0.f);
  // Halfway through 0.7 s a steady roll would be at 45 degrees, so anything less shows the slow
  // start.
  EXPECT_LT(game::DeathFall::roll_at(0.35f, 0.7f, 90.f), 45.f) << "slow at first, then faster";
  EXPECT_FLOAT_EQ(game::DeathFall::roll_at(0.7f, 0.7f, 90.f), 90.f);
  // Long after the end the roll stays at its final angle instead of turning further.
  EXPECT_FLOAT_EQ(game::DeathFall::roll_at(5.f, 0.7f, 90.f), 90.f);
  EXPECT_FLOAT_EQ(game::DeathFall::roll_at(0.f, 0.f, 90.f), 90.f) << "no duration: lying at once";
}

}  // namespace
