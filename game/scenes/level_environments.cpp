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
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game::level_parts {
namespace {

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}
glm::vec3 rgb(Rgb c) {
  return {c.r, c.g, c.b};
}

// A square grid centred on the scene origin, so placements (x, z) read the
// same on every terrain.
std::shared_ptr<const engine::Heightfield> make_terrain(const Terrain& terrain) {
  auto field = std::make_shared<engine::Heightfield>();
  field->width = terrain.samples;
  field->depth = terrain.samples;
  field->cell_size = terrain.cell_size;
  const float half = 0.5f * static_cast<float>(terrain.samples - 1) * terrain.cell_size;
  field->origin = {-half, 0.f, -half};
  field->heights.resize(static_cast<std::size_t>(terrain.samples) * terrain.samples);
  constexpr float kTau = 2.f * std::numbers::pi_v<float>;
  for (int z = 0; z < terrain.samples; ++z)
    for (int x = 0; x < terrain.samples; ++x) {
      const float wx = field->origin.x + static_cast<float>(x) * terrain.cell_size;
      const float wz = field->origin.z + static_cast<float>(z) * terrain.cell_size;
      const float hills = 0.5f * terrain.hill_height *
                          (std::sin(kTau * wx / terrain.hill_period) +
                           std::sin(kTau * wz / (terrain.hill_period * 1.3f) + 1.f)) *
                          0.5f;
      const float ridge = terrain.ridge_height * 0.5f *
                          (1.f + std::sin(kTau * (wx + 0.6f * wz) / terrain.ridge_period));
      field->heights[static_cast<std::size_t>(z) * terrain.samples + x] = hills + ridge;
    }
  return field;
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

// Props keep clear of the placements and the pickup spawner at the centre, so
// no one starts inside a tree.
bool clear_of_spawns(float x, float z) {
  constexpr float kClearance = 8.f;  // metres
  if (x * x + z * z < kClearance * kClearance) return false;
  for (const Placement& p : kPlacements) {
    const float dx = x - p.x, dz = z - p.z;
    if (dx * dx + dz * dz < kClearance * kClearance) return false;
  }
  return true;
}

// Scenery that never moves: trunks and stones block, bushes and drifts do not.
// Terrain is the ground the navigation mesh is baked on; a trunk or a stone is
// cut out of it, so that animals path around it.
void add_static_collider(engine::SceneObject& g, engine::ColliderShape shape, glm::vec3 center,
                         engine::NavRole role = engine::NavRole::carve) {
  auto& c = g.add_component<engine::Collider>();
  c.shape = std::move(shape);
  c.center = center;
  c.is_static = true;
  c.nav_role = role;
}

void build_prop(engine::World& world, engine::Transform& parent, const PropSet& set,
                const engine::MaterialRef& main, const engine::MaterialRef& trunk, glm::vec3 at,
                float size, float yaw) {
  const char* names[] = {"Pine", "Tree", "Rock", "Bush", "Mound"};
  engine::SceneObject& prop = world.create_object(names[static_cast<int>(set.kind)], &parent);
  prop.transform().set_local_position(at);
  prop.transform().set_local_euler_angles({0.f, yaw, 0.f});
  engine::Transform& t = prop.transform();
  switch (set.kind) {
    case PropKind::Pine: {
      const float trunk_h = 0.35f * size;
      shape(world, t, "Trunk", engine::CylinderMesh{.radius = 0.025f * size, .height = trunk_h},
            trunk, {0.f, 0.5f * trunk_h, 0.f});
      shape(world, t, "Crown", engine::ConeMesh{.radius = 0.22f * size, .height = 0.75f * size},
            main, {0.f, 0.25f * size, 0.f});
      add_static_collider(prop, engine::CylinderShape{.radius = 0.05f * size, .height = trunk_h},
                          {0.f, 0.5f * trunk_h, 0.f});
      break;
    }
    case PropKind::Broad: {
      const float trunk_h = 0.7f * size;
      shape(world, t, "Trunk", engine::CylinderMesh{.radius = 0.03f * size, .height = trunk_h},
            trunk, {0.f, 0.5f * trunk_h, 0.f});
      shape(world, t, "Crown", engine::CylinderMesh{.radius = 0.5f * size, .height = 0.12f * size},
            main, {0.f, trunk_h, 0.f});
      add_static_collider(prop, engine::CylinderShape{.radius = 0.06f * size, .height = trunk_h},
                          {0.f, 0.5f * trunk_h, 0.f});
      break;
    }
    case PropKind::Rock: {
      auto& g = shape(world, t, "Stone", engine::SphereMesh{.radius = 0.5f * size}, main,
                      {0.f, 0.2f * size, 0.f});
      g.transform().set_local_scale({1.f, 0.6f, 0.8f});
      add_static_collider(prop, engine::SphereShape{.radius = 0.3f * size},
                          {0.f, 0.2f * size, 0.f});
      break;
    }
    case PropKind::Bush:
      shape(world, t, "Leaves", engine::SphereMesh{.radius = 0.5f * size}, main,
            {0.f, 0.35f * size, 0.f});
      break;
    case PropKind::Mound: {
      auto& g = shape(world, t, "Drift", engine::SphereMesh{.radius = 0.5f * size}, main,
                      {0.f, 0.f, 0.f});
      g.transform().set_local_scale({1.f, 0.3f, 1.f});
      break;
    }
  }
}

void build_props(engine::World& world, engine::Transform& root, const Environment& env,
                 const engine::Heightfield& field) {
  // Each environment scatters from its own seed, never from the world's
  // generator: the level's draws stay the same whatever the scenery holds.
  engine::Random scatter(env.scatter_seed);
  engine::SceneObject& props = world.create_object("Props", &root);
  const float half = 0.5f * field.size_x() - 8.f;
  for (const PropSet& p : env.props) {
    auto main = engine::make_material(std::string(env.name) + " prop", rgba(p.color));
    auto trunk = engine::make_material(std::string(env.name) + " trunk", rgba(p.trunk_color));
    for (int placed = 0, tries = 0; placed < p.count && tries < p.count * 20; ++tries) {
      const float x = scatter.range_float(-half, half);
      const float z = scatter.range_float(-half, half);
      if (!clear_of_spawns(x, z)) continue;
      const float size = scatter.range_float(p.min_size, p.max_size);
      const float yaw = scatter.range_float(0.f, 360.f);
      build_prop(world, props.transform(), p, main, trunk, {x, field.height_at(x, z), z}, size,
                 yaw);
      ++placed;
    }
  }
}

engine::SceneObject& build_effect(engine::World& world, const Environment& env,
                                  const engine::Heightfield& field) {
  engine::SceneObject& effect = world.create_object(std::string(env.effect.name));
  effect.set_active(false);
  engine::Random scatter(env.scatter_seed ^ 0xe11ec7ULL);
  auto flake = engine::make_material(std::string(env.effect.name), rgba(env.effect.color), true);
  const float spread = env.effect.spread;
  // The flakes hang around the placements, where the player starts and looks.
  for (int i = 0; i < env.effect.particles; ++i) {
    const Placement& p = kPlacements[static_cast<std::size_t>(i) % kPlacements.size()];
    const float x = p.x + scatter.range_float(-spread, spread);
    const float z = p.z + scatter.range_float(-spread, spread);
    const float y = field.height_at(x, z) + scatter.range_float(0.5f, env.effect.height);
    shape(world, effect.transform(), "Flake", engine::SphereMesh{.radius = env.effect.size}, flake,
          {x, y, z});
  }
  return effect;
}

}  // namespace

float Ground::height_at(float x, float z) const {
  float h = 0.f;
  bool any = false;
  for (const auto& f : fields) {
    const float here = f->height_at(x, z);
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

    const auto field = make_terrain(env.terrain);
    ground.fields.push_back(field);
    auto ground_material =
        engine::make_material(std::string(env.name) + " ground", rgba(env.terrain.color));
    // One heightfield for the drawing and the ground the player walks on.
    engine::SceneObject& terrain =
        shape(world, root.transform(), "Terrain", engine::TerrainMesh{field}, ground_material,
              {0.f, 0.f, 0.f});
    add_static_collider(terrain, engine::HeightfieldShape{field}, {0.f, 0.f, 0.f},
                        engine::NavRole::walkable);

    engine::SceneObject& sun = world.create_object("Sun", &root.transform());
    sun.transform().set_local_euler_angles({50.f, 330.f, 0.f});
    auto& light = sun.add_component<engine::Light>();
    light.color = rgb(env.sun_color);
    light.intensity = env.sun_intensity;

    build_props(world, root.transform(), env, *field);

    // The environment's wind, looping while it is shown.
    const std::size_t index = controller.Environments.size();
    if (index < kGroundSounds.size()) {
      engine::SceneObject& wind = world.create_object("Wind", &root.transform());
      auto& air = wind.add_component<engine::AudioSourceComponent>();
      air.clip = engine::shared_clip(kGroundSounds[index].wind);
      air.loop = true;
      air.volume = 0.35f;
      air.spatial_blend = 0.f;
    }

    auto sky = engine::make_material(std::string(env.name) + " sky", rgba(env.sky_color), true);
    sky->set_color("_Tint", rgba(env.sky_tint));

    controller.Environments.emplace_back(&root);
    controller.EnvironmentEffect.emplace_back(&build_effect(world, env, *field));
    controller.EnvironmentSkybox.push_back(std::move(sky));
  }
  return ground;
}

void stand_on_shown_terrain(GameController& controller, const Ground& ground) {
  std::vector<StandOnTerrain::Standing> standing;
  const auto add = [&](engine::SceneObject* g) {
    if (g == nullptr) return;
    const glm::vec3 p = g->transform().position();
    standing.push_back({g, p.y - ground.height_at(p.x, p.z)});
  };
  for (const auto& g : controller.playerpos) add(g.get());
  for (const auto& g : controller.friendliespos) add(g.get());
  if (engine::SceneObject* spawner = controller.Enemyspawner.get()) {
    engine::Transform& t = spawner->transform();
    for (std::size_t i = 0; i < t.child_count(); ++i)
      add(&t.child(static_cast<std::ptrdiff_t>(i)).scene_object());
  }
  add(controller.ammospawner.get());
  for (std::size_t i = 0; i < controller.Environments.size() && i < ground.fields.size(); ++i) {
    engine::SceneObject* root = controller.Environments[i].get();
    if (root == nullptr) continue;
    auto& stand = root->add_component<StandOnTerrain>();
    stand.terrain = ground.fields[i];
    stand.standing = standing;
  }
}

}  // namespace game::level_parts
