// The animals: the NPC registry "NPC Manager", one inactive template per
// breed, the animal spawner `Enemyspawner` (inactive until play has run 5 s)
// holding the copies it releases when the controller activates it, and from
// kHuntersFromLevel on a kit spawner below it that sends hunters. Each
// environment carries its own patrol routes, laid on its terrain; the copies
// that patrol take the routes of whichever environment is shown.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "game/ai/ai.hpp"
#include "game/ai/herd_keeper.hpp"
#include "game/ai/patrol_routes.hpp"
#include "game/common/progress_keys.hpp"
#include "game/content/animals.hpp"
#include "game/content/environments.hpp"
#include "game/level/game_controller.hpp"
#include "game/scenes/animal_builder.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace game::level_parts {
namespace {

// Where the animals stand: a ring around the map's centre, between the
// placements, so none starts next to the player.
constexpr float kRingInner = 25.f;  // metres from the centre
constexpr float kRingOuter = 90.f;
constexpr float kMinFromPlacement = 30.f;
constexpr std::uint64_t kHerdSeed = 0x2545f4914f6cdd1dULL;
constexpr std::uint64_t kNewcomerSeed = 0x9e3779b97f4a7c15ULL;

// Patrol routes: four loops of four waypoints, one in each quarter of the
// ring, between the placements.
constexpr int kRoutes = 4;
constexpr int kRoutePoints = 4;
constexpr float kRouteCentre = 45.f;  // metres from the map's centre
constexpr float kRouteRadius = 12.f;  // metres from the loop's centre

// The hunters: at most this many at once, one more every kHunterStep levels.
constexpr std::int32_t kMaxHunters = 4;
constexpr std::int32_t kHunterStep = 3;
const glm::vec3 kHunterGate{0.f, 0.f, 110.f};  // where they come from, metres

HerdRing herd_ring() {
  HerdRing ring{
      .inner = kRingInner, .outer = kRingOuter, .clear = kMinFromPlacement, .keep_clear = {}};
  for (const Placement& p : kPlacements) ring.keep_clear.emplace_back(p.x, p.z);
  return ring;
}

// Herds of the table's sizes, as many as it takes for the level's kill goal
// with two to spare, so every level can be won, however high. Only kHerdsOut
// of them are ever built; the rest is a count in the keeper's reserve, so a
// saved level of absurd size (an edited store) costs no memory.
// Of those, at most this many are out at once (32 animals, the whole supply
// up to level index 29); the herd keeper brings the rest in one by one as
// animals fall, so the scene's size stops following the level.
constexpr int kHerdsOut = 4;

std::int64_t level_of(engine::World& world) {
  return static_cast<std::int64_t>(Progress(world.store()).get(Key::Level));
}

int herds_for_level(engine::World& world) {
  int herd = 0;
  for (const Breed& breed : kAnimals) herd += breed.per_spawner;
  const std::int64_t wanted = level_of(world) + 1 + 2;
  return static_cast<int>(std::max<std::int64_t>((wanted + herd - 1) / herd, 1));
}

// The routes of one environment, as children of its root, each waypoint on
// that environment's own ground.
PatrolRoutes& build_routes(engine::World& world, engine::SceneObject& root,
                           const engine::Heightfield& field) {
  engine::SceneObject& holder = world.create_object("Patrol Routes", &root.transform());
  auto& routes = root.add_component<PatrolRoutes>();
  for (int r = 0; r < kRoutes; ++r) {
    const float a = glm::radians(90.f * static_cast<float>(r) + 45.f);
    const glm::vec2 centre{kRouteCentre * std::sin(a), kRouteCentre * std::cos(a)};
    engine::SceneObject& g = world.create_object("Route " + std::to_string(r), &holder.transform());
    auto& group = g.add_component<kit::WaypointGroup>();
    for (int i = 0; i < kRoutePoints; ++i) {
      const float b = glm::radians(360.f * static_cast<float>(i) / kRoutePoints);
      const float x = centre.x + kRouteRadius * std::sin(b);
      const float z = centre.y + kRouteRadius * std::cos(b);
      engine::SceneObject& w = world.create_object("Waypoint " + std::to_string(i), &g.transform());
      w.transform().set_position({x, field.height_at(x, z), z});
      group.wayPoints.emplace_back(&w);
    }
    routes.routes.emplace_back(&group);
  }
  return routes;
}

void build_hunters(engine::World& world, engine::SceneObject& spawner,
                   const engine::SceneObject& hunter, const Ground& ground) {
  const std::int64_t level = level_of(world);
  if (level < kHuntersFromLevel) return;
  engine::SceneObject& gate = world.create_object("Hunters", &spawner.transform());
  gate.transform().set_position(
      {kHunterGate.x, ground.height_at(kHunterGate.x, kHunterGate.z), kHunterGate.z});
  auto& hunters = gate.add_component<kit::NpcSpawner>();
  hunters.NPCPrefab = const_cast<engine::SceneObject*>(&hunter);
  hunters.huntPlayer = true;
  hunters.maxNpcs = static_cast<std::int32_t>(
      std::min<std::int64_t>(kMaxHunters, 1 + (level - kHuntersFromLevel) / kHunterStep));
  hunters.spawnDelay = kHunterDelay;
}

}  // namespace

void build_animals(engine::World& world, GameController& controller, const Ground& ground) {
  engine::SceneObject& manager = world.create_object(kit::NpcRegistry::kObjectName);
  manager.add_component<kit::NpcRegistry>();

  engine::SceneObject& templates = world.create_object("Animal Templates");
  templates.set_active(false);
  engine::SceneObject& spawner = world.create_object("Enemyspawner");
  spawner.set_active(false);
  controller.Enemyspawner = &spawner;

  std::vector<PatrolRoutes*> routes;
  for (std::size_t i = 0; i < controller.Environments.size() && i < ground.fields.size(); ++i)
    if (engine::SceneObject* root = controller.Environments[i].get())
      routes.push_back(&build_routes(world, *root, *ground.fields[i]));

  // The herd's places come from their own seed so that the world's draws
  // (placement, environment) stay the same whatever the herd holds.
  engine::Random scatter(kHerdSeed);
  const HerdRing ring = herd_ring();
  const int herds = herds_for_level(world);
  const int out = std::min(herds, kHerdsOut);
  auto& keeper = spawner.add_component<HerdKeeper>();
  keeper.ring = ring;
  keeper.seed(kNewcomerSeed);
  keeper.environments = controller.Environments;
  keeper.terrains = ground.fields;
  const engine::SceneObject* wolf = nullptr;
  int placed = 0;
  for (const Breed& breed : kAnimals) {
    // Named apart from its copies, so that a search by the breed's name finds
    // a live animal and not the template.
    engine::SceneObject& original =
        build_animal(world, &templates.transform(), breed, std::string(breed.name) + " Template");
    if (breed.name == "Wolf") wolf = &original;
    // In 64 bits: the top level's supply comes within a few animals of the int limit.
    keeper.reserve = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{keeper.reserve} + std::int64_t{breed.per_spawner} * (herds - out),
        std::numeric_limits<std::int32_t>::max()));
    for (int n = 0; n < breed.per_spawner * out; ++n) {
      const glm::vec2 at = draw_ring_spot(scatter, ring);
      const glm::quat facing =
          glm::angleAxis(glm::radians(scatter.range_float(0.f, 360.f)), glm::vec3(0.f, 1.f, 0.f));
      engine::SceneObject& copy = world.instantiate(
          original, {at.x, ground.height_at(at.x, at.y), at.y}, facing, &spawner.transform());
      copy.set_name(std::string(breed.name));
      // Every other animal patrols the shown environment's routes; the rest
      // stand watch where they were placed.
      const bool patrols = placed++ % 2 == 1;
      if (patrols) {
        AI& ai = *copy.get_component<AI>();
        ai.standWatch = false;
        for (PatrolRoutes* r : routes) r->patrollers.emplace_back(&ai);
      }
      keeper.herd.push_back({.animal = &copy,
                             .breed = &original,
                             .name = std::string(breed.name),
                             .patrols = patrols});
    }
  }
  if (wolf != nullptr) build_hunters(world, spawner, *wolf, ground);
}

}  // namespace game::level_parts
