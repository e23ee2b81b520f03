// The animals: one inactive template per kind (with its carcass template
// below it), and the animal spawner `Enemyspawner`, inactive until play has
// run 5 s, holding the copies it releases when the controller activates it.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "game/common/progress_keys.hpp"
#include "game/content/animals.hpp"
#include "game/content/environments.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/body_removing.hpp"
#include "game/level/carcass_fall.hpp"
#include "game/level/game_controller.hpp"
#include "game/models/animal_models.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game::level_parts {
namespace {

// Where the animals stand: a ring around the map's centre, between the
// placements, so none starts next to the player.
constexpr float kRingInner = 25.f;  // metres from the centre
constexpr float kRingOuter = 90.f;
constexpr float kMinFromPlacement = 30.f;
constexpr std::uint64_t kHerdSeed = 0x2545f4914f6cdd1dULL;

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}

std::size_t breed_index(const Breed& breed) {
  return static_cast<std::size_t>(&breed - kAnimals.data());
}

// A carcass: the breed's model lying on its side. Inactive; the hit handler
// activates it and leaves a copy, which removes itself 5 s later.
engine::SceneObject& build_carcass(engine::World& world, engine::Transform& animal,
                                   const Breed& breed, const engine::MaterialRef& hide) {
  engine::SceneObject& carcass = world.create_object(std::string(breed.name) + " Carcass", &animal);
  carcass.set_active(false);
  const AnimalModel model =
      build_animal_model(world, carcass.transform(), breed_index(breed), hide);
  // Rolled onto its flank about the long axis, resting on the ground.
  engine::Transform& body = model.root->transform();
  body.set_local_euler_angles({0.f, 0.f, 90.f});
  body.set_local_position(
      {breed.leg_height + 0.5f * breed.body_height, 0.5f * breed.body_width, 0.f});
  carcass.add_component<bodyRemoving>();
  carcass.add_component<CarcassFall>().Body = model.root;
  return carcass;
}

engine::SceneObject& build_template(engine::World& world, engine::Transform& parent,
                                    const Breed& breed) {
  // Named apart from its copies, so that a search by the breed's name finds a
  // live animal and not the template.
  engine::SceneObject& animal = world.create_object(std::string(breed.name) + " Template", &parent);
  engine::Transform& t = animal.transform();
  auto hide = engine::make_material(std::string(breed.name) + " hide", rgba(breed.color));
  const AnimalModel model = build_animal_model(world, t, breed_index(breed), hide);
  auto& gait = animal.add_component<AnimalGait>();
  gait.Hips.assign(model.hips.begin(), model.hips.end());
  gait.Knees.assign(model.knees.begin(), model.knees.end());
  gait.Neck = model.neck;
  gait.Detail = model.root;
  gait.Far = model.far;
  gait.stride = 2.2f * breed.leg_height;
  gait.runSpeed = breed.run_speed;

  // The hit handler sits on the object whose collider the shots hit.
  auto& body = animal.add_component<engine::Collider>();
  body.shape = engine::BoxShape{
      .half_extents = 0.5f * glm::vec3(breed.body_width, breed.body_height + breed.leg_height,
                                       breed.body_length + breed.head_size)};
  body.center = {0.f, 0.5f * (breed.body_height + breed.leg_height), 0.f};
  auto& hits = animal.add_component<Ai_Damaged>();
  hits.Damage = breed.hit_damage;
  hits.My_Health = breed.health;
  hits.Dead_Dear = &build_carcass(world, t, breed, hide);
  return animal;
}

bool far_from_placements(float x, float z) {
  for (const Placement& p : kPlacements) {
    const float dx = x - p.x, dz = z - p.z;
    if (dx * dx + dz * dz < kMinFromPlacement * kMinFromPlacement) return false;
  }
  return true;
}

// Herds of the table's sizes, as many as it takes for the level's kill goal
// with two to spare, so every level can be won; at most kMaxHerds, so that a
// saved level of absurd size (an edited store) cannot fill the memory.
constexpr std::int64_t kMaxHerds = 40;

int herds_for_level(engine::World& world) {
  int herd = 0;
  for (const Breed& breed : kAnimals) herd += breed.per_spawner;
  const std::int64_t goal = static_cast<std::int64_t>(Progress(world.store()).get(Key::Level)) + 1;
  const std::int64_t wanted = goal + 2;
  return static_cast<int>(std::clamp<std::int64_t>((wanted + herd - 1) / herd, 1, kMaxHerds));
}

}  // namespace

void build_animals(engine::World& world, GameController& controller, const Ground& ground) {
  engine::SceneObject& templates = world.create_object("Animal Templates");
  templates.set_active(false);
  engine::SceneObject& spawner = world.create_object("Enemyspawner");
  spawner.set_active(false);
  controller.Enemyspawner = &spawner;

  // The herd's places come from their own seed so that the world's draws
  // (placement, environment) stay the same whatever the herd holds.
  engine::Random scatter(kHerdSeed);
  const int herds = herds_for_level(world);
  for (const Breed& breed : kAnimals) {
    const engine::SceneObject& original = build_template(world, templates.transform(), breed);
    for (int n = 0; n < breed.per_spawner * herds; ++n) {
      float x = 0.f, z = 0.f;
      do {
        const float angle = scatter.range_float(0.f, 360.f);
        const float r = scatter.range_float(kRingInner, kRingOuter);
        x = r * std::cos(glm::radians(angle));
        z = r * std::sin(glm::radians(angle));
      } while (!far_from_placements(x, z));
      const glm::quat facing =
          glm::angleAxis(glm::radians(scatter.range_float(0.f, 360.f)), glm::vec3(0.f, 1.f, 0.f));
      world.instantiate(original, {x, ground.height_at(x, z), z}, facing, &spawner.transform())
          .set_name(std::string(breed.name));
    }
  }
}

}  // namespace game::level_parts
