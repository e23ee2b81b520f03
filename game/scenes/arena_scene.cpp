/*
 * Builds a fixed test scene in code: ground and sun, an armed player, two waypoint routes, four
 * animals and a wall. build_arena_scene runs the steps in order inside one build scope; the routes
 * come before the animals because the boar and the wolf are handed their addresses. The animals
 * and the wall are left inactive, so what happens in the arena depends on what is switched on
 * later.
 */
#include "game/scenes/arena_scene.hpp"

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "game/ai/ai.hpp"
#include "game/common/progress_keys.hpp"
#include "game/content/animals.hpp"
#include "game/content/weapons.hpp"
#include "game/scenes/animal_builder.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game {
namespace {

constexpr float kGroundSize = 200.f;  // metres, square, top face at height 0

// The breed name serves twice, as the key into kAnimals and as the object's name, so changing it
// also changes the name a script has to look for.
struct AnimalSpot {
  std::string_view breed;
  glm::vec3 at;
};
// Each animal stands 20 m from the player at the origin, one on each side.
constexpr std::array<AnimalSpot, 4> kSpots{{{"Deer", {0.f, 0.f, 20.f}},
                                            {"Wild Boar", {20.f, 0.f, 0.f}},
                                            {"Wolf", {-20.f, 0.f, 0.f}},
                                            {"Brown Bear", {0.f, 0.f, -20.f}}}};

// Returns a reference into kAnimals, so nothing is copied. The match is exact, and an unknown name
// gives the table's first breed instead of an error.
const Breed& breed_named(std::string_view name) {
  for (const Breed& b : kAnimals)
    if (b.name == name) return b;
  return kAnimals.front();
}

void build_ground(engine::World& world) {
  engine::SceneObject& ground = world.create_object("Arena Ground");
  // The slab is 1 m thick and placed by its centre, so half a metre down puts its top face at
  // height 0.
  ground.transform().set_position({0.f, -0.5f, 0.f});
  auto& renderer = ground.add_component<engine::MeshRenderer>();
  renderer.mesh = engine::BoxMesh{.size = {kGroundSize, 1.f, kGroundSize}};
  renderer.material = engine::make_material("Arena ground", {0.42f, 0.5f, 0.32f, 1.f});
  auto& c = ground.add_component<engine::Collider>();
  // The collider takes half extents where the mesh takes full sizes: 100 x 0.5 x 100 here matches
  // the 200 x 1 x 200 box.
  c.shape = engine::BoxShape{.half_extents = {0.5f * kGroundSize, 0.5f, 0.5f * kGroundSize}};
  c.is_static = true;
  c.nav_role = engine::NavRole::walkable;

  engine::SceneObject& sun = world.create_object("Sun");
  sun.transform().set_local_euler_angles({50.f, 330.f, 0.f});
  sun.add_component<engine::Light>();
}

// The wall stands across the line from the wolf to the player: 1 m thick
// along that line, 6 m wide, 3 m high. Animals path round it once it is up.
void build_wall(engine::World& world) {
  engine::SceneObject& wall = world.create_object("Arena Wall");
  wall.set_active(false);
  // Halfway between the wolf at x -20 and the player at 0. The height is half the wall's 3 m, so
  // it stands on the ground.
  wall.transform().set_position({-10.f, 1.5f, 0.f});
  const glm::vec3 size{1.f, 3.f, 6.f};
  auto& renderer = wall.add_component<engine::MeshRenderer>();
  renderer.mesh = engine::BoxMesh{.size = size};
  renderer.material = engine::make_material("Arena wall", {0.55f, 0.52f, 0.48f, 1.f});
  auto& c = wall.add_component<engine::Collider>();
  c.shape = engine::BoxShape{.half_extents = 0.5f * size};
  c.is_static = true;
  c.nav_role = engine::NavRole::carve;
}

// The order of the points is the order of wayPoints. Each waypoint is a child of the group, but
// its position is set in world space.
kit::WaypointGroup& build_route(engine::World& world, const std::string& name,
                                std::initializer_list<glm::vec3> points) {
  engine::SceneObject& g = world.create_object(name);
  auto& group = g.add_component<kit::WaypointGroup>();
  int i = 0;
  for (const glm::vec3& p : points) {
    engine::SceneObject& w = world.create_object("Waypoint " + std::to_string(i++), &g.transform());
    w.transform().set_position(p);
    group.wayPoints.emplace_back(&w);
  }
  return group;
}

void build_player_here(engine::World& world) {
  engine::SceneObject& rig = world.create_object("Player");
  rig.set_tag("Player");
  const level_parts::PlayerRig made = level_parts::fit_out_player_rig(world, rig);
  // The stored weapon in hand with its stored ammunition, as the level arms it.
  const Progress progress(world.store());
  // The index is compared with each slot below; one that matched no slot would leave the player
  // with no owned weapon.
  const std::int32_t selected = progress.selected_weapon(made.inventory->weapons.size());
  for (std::size_t i = 0; i < made.inventory->weapons.size(); ++i) {
    kit::Weapon& w = *made.inventory->weapons[i];
    // Assigned for each slot, so ownership set earlier is cleared on the others. They also keep
    // the ammunition they were made with.
    w.owned = static_cast<std::int32_t>(i) == selected;
    if (w.owned) w.ammo = progress.ammo(static_cast<int>(i));
  }
  // No controller to tell: a blow that would kill refills the hit points
  // before the state looks at them, so the player never dies here.
  kit::PlayerState* state = made.state;
  // The pointer is captured by value because the local variable is gone by the time this runs. The
  // passed value is ignored: with 10 points left, a blow of 30 leaves -20, which is put back to
  // maxHitPoints.
  state->on_health_changed = [state](float) {
    if (state->hitPoints <= 0.f) state->hitPoints = state->maxHitPoints;
  };
}

}  // namespace

void build_arena_scene(engine::World& world) {
  // Stays open until the function returns, so it also spans the scope build_animal opens for each
  // animal and the deactivation that follows.
  engine::World::BuildScope scope(world);
  world.create_object(kit::NpcRegistry::kObjectName).add_component<kit::NpcRegistry>();
  build_ground(world);
  build_player_here(world);

  kit::WaypointGroup& route =
      build_route(world, "Arena Route",
                  {{30.f, 0.f, 30.f}, {30.f, 0.f, -30.f}, {-30.f, 0.f, -30.f}, {-30.f, 0.f, 30.f}});
  // The wolf starts in the middle of this line, 30 m from either end.
  kit::WaypointGroup& pair =
      build_route(world, "Arena Pair", {{-20.f, 0.f, 30.f}, {-20.f, 0.f, -30.f}});

  for (const AnimalSpot& spot : kSpots) {
    engine::SceneObject& animal =
        build_animal(world, nullptr, breed_named(spot.breed), std::string(spot.breed));
    // Held back until a script activates it: nothing of it has started yet.
    animal.set_active(false);
    // build_animal takes no position, so the animal is placed afterwards. The quaternion below
    // lists w first, making it the identity, which faces +z.
    animal.transform().set_position(spot.at);
    animal.transform().set_rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    AI& ai = *animal.get_component<AI>();
    ai.standWatch = true;
    // The deer and the bear match neither name and are given no route.
    if (spot.breed == "Wild Boar") ai.patrolRoute = &route;
    if (spot.breed == "Wolf") ai.patrolRoute = &pair;
    // Waypoints count from 1 here, although the objects' names count from 0.
    ai.firstWaypoint = 1;
  }
  build_wall(world);
}

}  // namespace game
