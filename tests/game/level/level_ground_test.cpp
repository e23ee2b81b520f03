// The level's ground as the scene builds it: one heightfield per environment
// with relief and flat clearings, what stands on it on walkable ground, the
// scenery that blocks cut out of the navigation mesh, and fog that leaves the
// animals visible as far as they see.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/content/animals.hpp"
#include "game/content/environments.hpp"
#include "game/level/game_controller.hpp"
#include "game/scenes/level_terrain.hpp"
#include "level_fixture.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/nav/nav_world.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/engine/render/render_components.hpp"

namespace {

using test::LevelWorld;

const engine::SceneObject& terrain_of(const game::GameController& gc, std::size_t env) {
  return gc.Environments.at(env)->transform().child(0).scene_object();
}

const engine::Heightfield& field_of(const game::GameController& gc, std::size_t env) {
  const auto* collider = terrain_of(gc, env).get_component<engine::Collider>();
  EXPECT_NE(collider, nullptr);
  return *std::get<engine::HeightfieldShape>(collider->shape).field;
}

// Drawing, collision and the navigation bake read one heightfield, and the
// ground's colours are one per sample of it.
TEST(LevelGround, OneHeightfieldIsDrawnWalkedOnAndBaked) {
  LevelWorld lw;
  const game::GameController& gc = lw.gc();
  ASSERT_EQ(gc.Environments.size(), game::kEnvironments.size());
  for (std::size_t e = 0; e < gc.Environments.size(); ++e) {
    SCOPED_TRACE(game::kEnvironments[e].name);
    const engine::SceneObject& terrain = terrain_of(gc, e);
    const auto* collider = terrain.get_component<engine::Collider>();
    const auto* renderer = terrain.get_component<engine::MeshRenderer>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(renderer, nullptr);
    const auto& drawn = std::get<engine::TerrainMesh>(renderer->mesh);
    EXPECT_EQ(drawn.field, std::get<engine::HeightfieldShape>(collider->shape).field);
    EXPECT_EQ(collider->nav_role, engine::NavRole::walkable);
    ASSERT_NE(drawn.colors, nullptr);
    EXPECT_EQ(drawn.colors->size(), drawn.field->heights.size());
  }
}

// Hills and hollows across the play area, flat ground where things start:
// around each placement, the pickup spawner and the environment's clearings.
TEST(LevelGround, HasReliefAndFlatClearings) {
  LevelWorld lw;
  const game::GameController& gc = lw.gc();
  for (std::size_t e = 0; e < game::kEnvironments.size(); ++e) {
    const game::Environment& env = game::kEnvironments[e];
    SCOPED_TRACE(env.name);
    const engine::Heightfield& field = field_of(gc, e);
    float lo = 1e9f, hi = -1e9f, steepest = 0.f;
    // The play area: inside the rim.
    for (float x = -90.f; x <= 90.f; x += 3.f)
      for (float z = -90.f; z <= 90.f; z += 3.f) {
        const float h = field.height_at(x, z);
        lo = std::min(lo, h), hi = std::max(hi, h);
        steepest = std::max(steepest, game::terrain_slope(field, x, z));
      }
    EXPECT_GT(hi - lo, 0.8f * env.terrain.relief) << "hills and hollows";
    EXPECT_GT(steepest, 0.1f);
    EXPECT_LT(steepest, 1.f) << "no slope in the play area too steep to walk";

    std::vector<game::Clearing> flat(env.terrain.clearings.begin(), env.terrain.clearings.end());
    flat.push_back({.x = 0.f, .z = 0.f, .radius = 10.f});
    for (const game::Placement& p : game::kPlacements) flat.push_back({.x = p.x, .z = p.z});
    for (const game::Clearing& c : flat) {
      const float centre = field.height_at(c.x, c.z);
      for (int k = 0; k < 8; ++k) {
        const float a = 0.785f * static_cast<float>(k), r = 0.8f * c.radius;
        EXPECT_NEAR(field.height_at(c.x + r * std::cos(a), c.z + r * std::sin(a)), centre, 0.05f)
            << "clearing at " << c.x << ", " << c.z;
      }
    }
  }
}

// Whichever environment is shown, the player, the friendly group, every
// animal and the pickup spawner stand where the navigation mesh is.
TEST(LevelGround, WhatStandsOnTheGroundStandsOnWalkableGround) {
  std::set<int> shown;
  LevelWorld lw(3);
  // Each reload shows another environment than the one before; reload until
  // each has been shown (the draws depend on everything else the world draws).
  for (int load = 0; load < 16 && shown.size() < game::kEnvironments.size(); ++load) {
    SCOPED_TRACE(load);
    lw.to_play();
    game::GameController& gc = lw.gc();
    gc.Enemyspawner->set_active(true);
    lw.frame();
    for (std::size_t e = 0; e < gc.Environments.size(); ++e)
      if (gc.Environments[e]->active_self()) shown.insert(static_cast<int>(e));
    engine::NavWorld& nav = lw.world.system<engine::NavigationSystem>().ensure_world();
    std::vector<const engine::SceneObject*> standing{gc.playerpos.at(0).get(),
                                                     gc.ammospawner.get()};
    for (const auto& spot : gc.friendliespos) standing.push_back(spot.get());
    const engine::Transform& animals = gc.Enemyspawner->transform();
    for (std::size_t i = 0; i < animals.child_count(); ++i)
      standing.push_back(&animals.child(static_cast<std::ptrdiff_t>(i)).scene_object());
    for (const engine::SceneObject* g : standing) {
      ASSERT_NE(g, nullptr);
      const glm::vec3 p = g->transform().position();
      const auto on_mesh = nav.sample_position(p, 1.f);
      ASSERT_TRUE(on_mesh.has_value()) << g->name() << " at " << p.x << ", " << p.z;
      EXPECT_LT(glm::distance(glm::vec2(on_mesh->x, on_mesh->z), glm::vec2(p.x, p.z)), 0.5f)
          << g->name();
    }
    gc.Restart();
    lw.frame();
  }
  EXPECT_EQ(shown.size(), game::kEnvironments.size());
}

// Trunks and rocks block and are cut out of the navigation mesh; clumps and
// drifts are walked through. Nothing that blocks stands in a clearing.
TEST(LevelGround, BlockingScenerySitsOutsideTheClearings) {
  LevelWorld lw;
  const game::GameController& gc = lw.gc();
  for (std::size_t e = 0; e < gc.Environments.size(); ++e) {
    const game::Environment& env = game::kEnvironments[e];
    SCOPED_TRACE(env.name);
    const engine::Transform& root = gc.Environments[e]->transform();
    const engine::Transform* props = nullptr;
    for (std::size_t i = 0; i < root.child_count(); ++i)
      if (root.child(static_cast<std::ptrdiff_t>(i)).scene_object().name() == "Props")
        props = &root.child(static_cast<std::ptrdiff_t>(i));
    ASSERT_NE(props, nullptr);
    int blocking = 0, open = 0;
    for (std::size_t i = 0; i < props->child_count(); ++i) {
      const engine::SceneObject& prop = props->child(static_cast<std::ptrdiff_t>(i)).scene_object();
      const auto* c = prop.get_component<engine::Collider>();
      const bool blocks = prop.name() == "Pine" || prop.name() == "Snowy Pine" ||
                          prop.name() == "Acacia" || prop.name() == "Rock";
      EXPECT_EQ(c != nullptr, blocks) << prop.name();
      if (c == nullptr) {
        ++open;
        continue;
      }
      ++blocking;
      EXPECT_EQ(c->nav_role, engine::NavRole::carve);
      const glm::vec3 p = prop.transform().position();
      EXPECT_FALSE(game::in_clearing(env.terrain, p.x, p.z))
          << prop.name() << " at " << p.x << ", " << p.z;
    }
    EXPECT_GT(blocking, 0);
    EXPECT_GT(open, 0);
  }
}

// Exponential fog keeps exp(-density * d) of a colour at d metres: at least
// half of it at the longest sight range of any animal.
TEST(LevelGround, FogLeavesAnimalsVisibleAsFarAsTheySee) {
  for (const game::Environment& env : game::kEnvironments)
    for (const game::Breed& breed : game::kAnimals) {
      if (!env.fog) continue;
      EXPECT_GE(std::exp(-env.fog_density * breed.attack_range), 0.5f)
          << env.name << ", " << breed.name;
    }
}

}  // namespace
