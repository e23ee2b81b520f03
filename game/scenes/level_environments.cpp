// The level's environments: an inactive root each, with terrain, props, sun and
// look; an effect object and a sky beside it, into the controller's lists.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "game/content/environments.hpp"
#include "game/content/sounds.hpp"
#include "game/level/environment_look.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/stand_on_terrain.hpp"
#include "game/scenes/level_scene.hpp"
#include "game/scenes/level_terrain.hpp"
#include "game/scenes/level_vegetation.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game::level_parts {
namespace {

// Builds the environments from their table and later records how things stand on their ground.
// build_environments makes an inactive root per row, shares one heightfield between drawing,
// collision and the returned Ground, and appends root, effect and sky to the controller's lists
// under the same index. Other builders then place objects with Ground::height_at, which covers all
// terrains at once. stand_on_shown_terrain has to come last, because it measures the objects those
// builders have placed.
glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}
glm::vec3 rgb(Rgb c) {
  return {c.r, c.g, c.b};
}

engine::SceneObject& shape(engine::World& world, engine::Transform& parent, const char* name,
                           engine::Mesh mesh, const engine::MaterialRef& material,
                           glm::vec3 local_position) {
  engine::SceneObject& g = world.create_object(name, &parent);
  g.transform().set_local_position(local_position);
  auto& renderer = g.add_component<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material = material;
  return g;
}

// Terrain is the ground the navigation mesh is baked on.
void add_static_collider(engine::SceneObject& g, engine::ColliderShape shape, glm::vec3 center,
                         engine::NavRole role) {
  auto& c = g.add_component<engine::Collider>();
  c.shape = std::move(shape);
  c.center = center;
  c.is_static = true;
  c.nav_role = role;
}

// The effect is a scene root of its own, not a child of the environment, so it has to be shown and
// hidden separately.
engine::SceneObject& build_effect(engine::World& world, const Environment& env,
                                  const engine::Heightfield& field) {
  engine::SceneObject& effect = world.create_object(std::string(env.effect.name));
  effect.set_active(false);
  // A fixed seed gives the same flakes on every build. The XOR makes the sequence differ from one
  // seeded with scatter_seed itself.
  engine::Random scatter(env.scatter_seed ^ 0xe11ec7ULL);
  auto flake = engine::make_material(std::string(env.effect.name), rgba(env.effect.color), true);
  const float spread = env.effect.spread;
  // The flakes hang around the placements, where the player starts and looks.
  for (int i = 0; i < env.effect.particles; ++i) {
    // Deals the flakes out in turn, so the placements get equal shares give or take one: with five
    // placements, flake 7 would go to placement 2.
    const Placement& p = kPlacements[static_cast<std::size_t>(i) % kPlacements.size()];
    const float x = p.x + scatter.range_float(-spread, spread);
    const float z = p.z + scatter.range_float(-spread, spread);
    const float y = field.height_at(x, z) + scatter.range_float(0.5f, env.effect.height);
    // These are world positions passed as local ones, which works because the effect's root is
    // left at the origin.
    shape(world, effect.transform(), "Flake", engine::SphereMesh{.radius = env.effect.size}, flake,
          {x, y, z});
  }
  return effect;
}

}  // namespace

// Returns the highest ground of all environments at this point, so something placed there is not
// buried whichever one is shown. On the lower terrains it would float, which is why
// stand_on_shown_terrain records offsets. With no fields the result is 0.
float Ground::height_at(float x, float z) const {
  float h = 0.f;
  bool any = false;
  for (const auto& f : fields) {
    const float here = f->height_at(x, z);
    // The first field is taken as it is, not compared with the initial 0: heights of -3 and -1
    // give -1, where a plain maximum would give 0.
    h = any ? std::max(h, here) : here;
    any = true;
  }
  return h;
}

Ground build_environments(engine::World& world, GameController& controller) {
  Ground ground;
  for (const Environment& env : kEnvironments) {
    engine::SceneObject& root = world.create_object(std::string(env.name));
    root.set_active(false);
    auto& look = root.add_component<EnvironmentLook>();
    look.fog = env.fog;
    look.fog_color = rgb(env.fog_color);
    look.fog_density = env.fog_density;
    look.ambient = rgb(env.ambient);
    look.ground_ambient = rgb(env.ground_ambient);

    const auto field = make_terrain(env.terrain);
    // Pushed in the same order as the controller's lists below, as later code uses one index for
    // both.
    ground.fields.push_back(field);
    // The colour is in the terrain's samples; the material leaves it as it is.
    auto ground_material =
        engine::make_material(std::string(env.name) + " ground", {1.f, 1.f, 1.f, 1.f});
    // One heightfield for the drawing and the ground the player walks on.
    engine::SceneObject& terrain =
        shape(world, root.transform(), "Terrain",
              engine::TerrainMesh{field, terrain_colors(*field, env.terrain)}, ground_material,
              {0.f, 0.f, 0.f});
    auto& ground_renderer = *terrain.get_component<engine::MeshRenderer>();
    // The terrain is a single mesh that the player stands on; culling it by distance could take
    // the ground away from under the view.
    ground_renderer.distance_culled = false;
    ground_renderer.cast_shadows = false;
    add_static_collider(terrain, engine::HeightfieldShape{field}, {0.f, 0.f, 0.f},
                        engine::NavRole::walkable);

    // Kept directly under the root, because the dark zones look for the light among the root's
    // direct children only.
    engine::SceneObject& sun = world.create_object("Sun", &root.transform());
    sun.transform().set_local_euler_angles({env.sun_pitch, env.sun_yaw, 0.f});
    auto& light = sun.add_component<engine::Light>();
    light.color = rgb(env.sun_color);
    light.intensity = env.sun_intensity;

    build_vegetation(world, root.transform(), env, *field);

    // The environment's wind, looping while it is shown.
    const std::size_t index = controller.Environments.size();
    // The index was read before this root is appended, so the first environment gets 0. An
    // environment beyond the end of the sound table simply has no wind.
    if (index < kGroundSounds.size()) {
      engine::SceneObject& wind = world.create_object("Wind", &root.transform());
      auto& air = wind.add_component<engine::AudioSourceComponent>();
      air.clip = engine::shared_clip(kGroundSounds[index].wind);
      air.loop = true;
      air.volume = 0.35f;
      // Zero blend plays the wind flat, equally loud wherever the player stands.
      air.spatial_blend = 0.f;
    }

    auto sky = engine::make_material(std::string(env.name) + " sky", rgba(env.sky_color), true);
    sky->set_color("_Tint", rgba(env.sky_tint));

    // The three lists grow together, one entry each per environment. Skipping an entry in one
    // would pair later environments with the wrong effect or sky.
    controller.Environments.emplace_back(&root);
    controller.EnvironmentEffect.emplace_back(&build_effect(world, env, *field));
    controller.EnvironmentSkybox.push_back(std::move(sky));
  }
  return ground;
}

// Call this once everything is placed: the list is taken now, so objects created later are not in
// it.
void stand_on_shown_terrain(GameController& controller, const Ground& ground) {
  std::vector<StandOnTerrain::Standing> standing;
  const auto add = [&](engine::SceneObject* g) {
    if (g == nullptr) return;
    const glm::vec3 p = g->transform().position();
    // Stores the height above the common ground, not the height itself, so one list serves every
    // terrain. The ammunition spawner, placed 0.3 m above that ground, is stored as 0.3.
    standing.push_back({g, p.y - ground.height_at(p.x, p.z)});
  };
  for (const auto& g : controller.playerpos) add(g.get());
  for (const auto& g : controller.friendliespos) add(g.get());
  // The spawner itself is not listed, only its direct children: the animals and, on levels that
  // have one, the hunters' gate.
  if (engine::SceneObject* spawner = controller.Enemyspawner.get()) {
    engine::Transform& t = spawner->transform();
    for (std::size_t i = 0; i < t.child_count(); ++i)
      add(&t.child(static_cast<std::ptrdiff_t>(i)).scene_object());
  }
  add(controller.ammospawner.get());
  for (std::size_t i = 0; i < controller.Environments.size() && i < ground.fields.size(); ++i) {
    engine::SceneObject* root = controller.Environments[i].get();
    if (root == nullptr) continue;
    // Sits on the environment's root, so it is inactive for as long as that environment is. Each
    // gets its own terrain but the same offsets.
    auto& stand = root->add_component<StandOnTerrain>();
    stand.terrain = ground.fields[i];
    stand.standing = standing;
  }
}

}  // namespace game::level_parts
