/*
 * Builds a repeatable world for timing: hilly ground, a player, patrol routes and a herd copied
 * from three breed templates, all placed from one seeded number sequence. The mood decides where
 * the player and animals stand and how the animals are set to behave. Everything is created inside
 * one build scope, which closes before 60 start-up frames run. Random draws are taken in a fixed
 * order, so adding or removing one shifts every later position.
 */
#include "herd.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "game/ai/ai.hpp"
#include "game/content/animals.hpp"
#include "game/scenes/animal_builder.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/components/audio_system.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/player_state.hpp"

namespace bench_ai {
namespace {

// 513 samples bound 512 cells of a metre each.
constexpr int kSamples = 513;  // a sample every metre
constexpr int kRoutes = 16;

struct Lcg {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and never rounds up to 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

void build_ground(engine::World& world) {
  auto field = std::make_shared<engine::Heightfield>();
  field->width = kSamples;
  field->depth = kSamples;
  field->cell_size = 1.f;
  field->origin = {-kHalf, 0.f, -kHalf};
  field->heights.resize(static_cast<std::size_t>(kSamples) * kSamples);
  // Rows run along x, one for each z: x = 2, z = 1 is stored at 513 + 2 = 515 and lies 2 m and 1 m
  // in from the origin corner.
  for (int z = 0; z < kSamples; ++z)
    for (int x = 0; x < kSamples; ++x)
      field->heights[static_cast<std::size_t>(z) * kSamples + x] =
          ground_height(static_cast<float>(x) - kHalf, static_cast<float>(z) - kHalf);
  auto& c = world.create_object("Terrain").add_component<engine::Collider>();
  c.shape = engine::HeightfieldShape{field};
  c.is_static = true;
  c.nav_role = engine::NavRole::walkable;
}

glm::vec3 on_ground(float x, float z) {
  return {x, ground_height(x, z), z};
}

}  // namespace

// The terrain samples and every placement share this formula, so things are set down at ground
// level. Heights stay within 3.5 m of zero, 2.5 from the first term and 1 from the second.
float ground_height(float x, float z) {
  return 2.5f * std::sin(x * 0.031f) * std::cos(z * 0.027f) + std::sin((x + z) * 0.09f);
}

std::unique_ptr<Herd> make_herd(Mood mood, int count, std::uint64_t seed) {
  auto herd = std::make_unique<Herd>();
  herd->world = std::make_unique<engine::World>(seed);
  engine::World& world = *herd->world;
  // The world is given pointers to members of the herd. The herd lives on the heap, so they stay
  // valid when its owning pointer is moved.
  world.set_store(&herd->store);
  world.system<engine::AudioSystem>().set_output(&herd->audio);
  Lcg rng{static_cast<std::uint32_t>(seed) * 2654435761u + 1u};
  {
    engine::World::BuildScope scope(world);
    world.create_object(kit::NpcRegistry::kObjectName).add_component<kit::NpcRegistry>();
    build_ground(world);

    // The player stands in the middle of the stampede, or in a far corner of a calm herd.
    engine::SceneObject& rig = world.create_object("Player");
    rig.set_tag("Player");
    rig.transform().set_position(mood == Mood::stampede ? on_ground(0.f, 0.f)
                                                        : on_ground(-240.f, -240.f));
    const game::level_parts::PlayerRig made = game::level_parts::fit_out_player_rig(world, rig);
    kit::PlayerState* state = made.state;
    // Refilling health at zero keeps the player alive under attack, so a long stampede still has
    // its target.
    state->on_health_changed = [state](float) {
      if (state->hitPoints <= 0.f) state->hitPoints = state->maxHitPoints;
    };
    herd->player = &rig;

    std::vector<kit::WaypointGroup*> routes;
    for (int r = 0; r < kRoutes; ++r) {
      engine::SceneObject& g = world.create_object("Route " + std::to_string(r));
      auto& group = g.add_component<kit::WaypointGroup>();
      const float cx = -100.f + 320.f * rng.next(), cz = -100.f + 320.f * rng.next();
      for (int i = 0; i < 4; ++i) {
        // Quarter turns put the four waypoints 25 m from the route's centre: i = 0 lies along +x,
        // i = 1 along +z.
        const float a = 1.5708f * static_cast<float>(i);
        engine::SceneObject& w = world.create_object("Waypoint", &g.transform());
        w.transform().set_position(on_ground(cx + 25.f * std::cos(a), cz + 25.f * std::sin(a)));
        group.wayPoints.emplace_back(&w);
      }
      routes.push_back(&group);
    }

    // As a level has them: an inactive template of each breed, whose copies
    // share its state machine.
    const game::Breed* breeds[] = {&game::kAnimals[1], &game::kAnimals[2], &game::kAnimals[3]};
    engine::SceneObject& templates = world.create_object("Templates");
    templates.set_active(false);
    const engine::SceneObject* originals[3];
    for (std::size_t b = 0; b < 3; ++b)
      originals[b] = &game::build_animal(world, &templates.transform(), *breeds[b],
                                         std::string(breeds[b]->name) + " Template");
    for (int i = 0; i < count; ++i) {
      float x = 0.f, z = 0.f;
      if (mood == Mood::stampede) {
        // A ring 20 m to 240 m out, all round the player.
        const float a = 6.2832f * rng.next(), r = 20.f + 220.f * rng.next();
        // The radius is drawn evenly, so the herd starts denser near the player than at the rim.
        x = r * std::cos(a);
        z = r * std::sin(a);
      } else {
        // Well out of every sense's reach of the player in the far corner.
        x = -100.f + 340.f * rng.next();
        // The nearest possible spot, (-100, -100), is 140 m from the player on each axis, about
        // 198 m in all.
        z = -100.f + 340.f * rng.next();
      }
      // Breeds take turns. Three shares no factor with the 2 and 4 used below, so each behaviour
      // is spread over all three breeds.
      const std::size_t b = static_cast<std::size_t>(i % 3);
      engine::SceneObject& animal = world.instantiate(
          *originals[b], on_ground(x, z),
          glm::angleAxis(6.2832f * rng.next(), glm::vec3(0.f, 1.f, 0.f)), nullptr);
      animal.set_name(std::string(breeds[b]->name));
      game::AI& ai = *animal.get_component<game::AI>();
      ai.factionNum = 2;
      if (mood == Mood::stampede) {
        if (i % 2 == 0) {
          ai.huntPlayer = true;
        } else {
          // Odd animals get a range of the level's full width instead of the hunting flag, so both
          // ways of going for the player are timed.
          ai.attackRange = 2.f * kHalf;
          ai.attackRangeAmt = ai.attackRange;
        }
      } else if (i % 4 == 3) {
        ai.standWatch = false;
        ai.patrolRoute = routes[static_cast<std::size_t>(i) % routes.size()];
        // Every fourth animal patrols, with first waypoints cycling from 1 to 4: animal 3 gets 1,
        // animal 7 gets 2, animal 19 gets 1 again.
        ai.firstWaypoint = 1 + (i / 4) % 4;
      }
      herd->animals.push_back(&ai);
      // Kept in step with the animals list, index for index, and taken before any frame can move
      // them.
      herd->starts.push_back(animal.transform().position());
    }
  }
  // Start-up: the bake, every animal onto the mesh and into its first pass.
  for (int f = 0; f < 60; ++f) world.run_frame(kDt);
  return herd;
}

}  // namespace bench_ai
