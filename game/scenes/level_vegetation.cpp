#include "game/scenes/level_vegetation.hpp"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "game/scenes/level_terrain.hpp"
#include "game/scenes/prop_shapes.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game::level_parts {
namespace {

// Variants of the noise-shaped meshes per environment: enough that no two
// neighbours look alike, few enough to stay a handful of draws.
constexpr int kRockShapes = 3;
constexpr int kGrassShapes = 2;
// Trees keep off ground steeper than this (rise over run); clumps go anywhere.
constexpr float kTreeSlope = 0.45f;
// Props keep this clear of the placements, the pickup spawner and the
// clearings (metres), so no one starts inside a tree.
constexpr float kPropMargin = 2.f;

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}

struct Kit {
  engine::MaterialRef main, trunk, snow;
  std::array<engine::TriangleListMesh, kRockShapes> rocks;
  std::array<engine::TriangleListMesh, kGrassShapes> grass;
};

engine::MeshRenderer& part(engine::World& world, engine::Transform& parent, const char* name,
                           engine::Mesh mesh, const engine::MaterialRef& material, glm::vec3 at,
                           glm::vec3 scale, glm::vec3 euler = glm::vec3(0.f)) {
  engine::SceneObject& g = world.create_object(name, &parent);
  g.transform().set_local_position(at);
  g.transform().set_local_scale(scale);
  if (euler != glm::vec3(0.f)) g.transform().set_local_euler_angles(euler);
  auto& r = g.add_component<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = material;
  return r;
}

void add_static_collider(engine::SceneObject& g, engine::ColliderShape shape, glm::vec3 center) {
  auto& c = g.add_component<engine::Collider>();
  c.shape = std::move(shape);
  c.center = center;
  c.is_static = true;
  c.nav_role = engine::NavRole::carve;
}

// Unit shapes: every trunk, tier, crown and ball of an environment is one of these.
const engine::CylinderMesh kUnitCylinder{.radius = 0.5f, .height = 1.f};
const engine::ConeMesh kUnitCone{.radius = 1.f, .height = 1.f};
const engine::SphereMesh kUnitSphere{.radius = 0.5f};

// A pine of height 1 (the model is scaled by the tree's height): a trunk and
// three cones, each narrower and higher; snow lies on the upper half of each.
void pine(engine::World& world, engine::Transform& model, const Kit& kit, bool snowy) {
  part(world, model, "Trunk", kUnitCylinder, kit.trunk, {0.f, 0.15f, 0.f}, {0.05f, 0.3f, 0.05f});
  for (int tier = 0; tier < 3; ++tier) {
    const float r = 0.28f - 0.065f * static_cast<float>(tier);
    const float h = 0.42f - 0.04f * static_cast<float>(tier);
    const float y = 0.18f + 0.24f * static_cast<float>(tier);
    part(world, model, "Tier", kUnitCone, kit.main, {0.f, y, 0.f}, {r, h, r});
    if (snowy)
      part(world, model, "Snow", kUnitCone, kit.snow, {0.f, y + 0.49f * h, 0.f},
           {0.53f * r, 0.53f * h, 0.53f * r});
  }
}

// An acacia of height 1: a leaning trunk forking into two limbs under wide,
// flat crowns.
void acacia(engine::World& world, engine::Transform& model, const Kit& kit) {
  part(world, model, "Trunk", kUnitCylinder, kit.trunk, {0.f, 0.3f, 0.f}, {0.06f, 0.6f, 0.06f},
       {0.f, 0.f, 6.f});
  part(world, model, "Limb", kUnitCylinder, kit.trunk, {0.1f, 0.68f, 0.f}, {0.04f, 0.35f, 0.04f},
       {0.f, 0.f, -38.f});
  part(world, model, "Limb", kUnitCylinder, kit.trunk, {-0.12f, 0.66f, 0.03f},
       {0.04f, 0.32f, 0.04f}, {20.f, 0.f, 40.f});
  part(world, model, "Crown", kUnitSphere, kit.main, {0.05f, 0.9f, 0.f}, {1.1f, 0.16f, 0.95f});
  part(world, model, "Crown", kUnitSphere, kit.main, {0.26f, 0.84f, 0.12f}, {0.55f, 0.12f, 0.5f});
  part(world, model, "Crown", kUnitSphere, kit.main, {-0.3f, 0.82f, -0.05f}, {0.6f, 0.12f, 0.55f});
}

// A shrub of height 1: three leaf balls.
void shrub(engine::World& world, engine::Transform& model, const Kit& kit) {
  part(world, model, "Leaves", kUnitSphere, kit.main, {0.f, 0.45f, 0.f}, glm::vec3(0.9f));
  part(world, model, "Leaves", kUnitSphere, kit.main, {0.35f, 0.3f, 0.1f}, glm::vec3(0.6f));
  part(world, model, "Leaves", kUnitSphere, kit.main, {-0.3f, 0.28f, -0.15f}, glm::vec3(0.55f));
}

const char* prop_name(PropKind kind) {
  switch (kind) {
    case PropKind::Pine:
      return "Pine";
    case PropKind::SnowyPine:
      return "Snowy Pine";
    case PropKind::Acacia:
      return "Acacia";
    case PropKind::Rock:
      return "Rock";
    case PropKind::Grass:
      return "Grass";
    case PropKind::Shrub:
      return "Shrub";
    case PropKind::Mound:
      return "Mound";
  }
  return "Prop";
}

void build_prop(engine::World& world, engine::Transform& parent, const PropSet& set, const Kit& kit,
                glm::vec3 at, float size, float yaw, int variant) {
  engine::SceneObject& prop = world.create_object(prop_name(set.kind), &parent);
  prop.transform().set_local_position(at);
  prop.transform().set_local_euler_angles({0.f, yaw, 0.f});
  // The collider sits on the unscaled root, the drawn parts under a model
  // scaled to the prop's size.
  engine::SceneObject& model = world.create_object("Model", &prop.transform());
  model.transform().set_local_scale(glm::vec3(size));
  engine::Transform& m = model.transform();
  switch (set.kind) {
    case PropKind::Pine:
    case PropKind::SnowyPine:
      pine(world, m, kit, set.kind == PropKind::SnowyPine);
      add_static_collider(prop,
                          engine::CylinderShape{.radius = 0.04f * size, .height = 0.4f * size},
                          {0.f, 0.2f * size, 0.f});
      break;
    case PropKind::Acacia:
      acacia(world, m, kit);
      add_static_collider(prop,
                          engine::CylinderShape{.radius = 0.05f * size, .height = 0.7f * size},
                          {0.f, 0.35f * size, 0.f});
      break;
    case PropKind::Rock:
      part(world, m, "Stone", kit.rocks[static_cast<std::size_t>(variant % kRockShapes)], kit.main,
           {0.f, 0.f, 0.f}, glm::vec3(1.f));
      add_static_collider(prop, engine::SphereShape{.radius = 0.33f * size},
                          {0.f, 0.15f * size, 0.f});
      break;
    case PropKind::Grass: {
      auto& r =
          part(world, m, "Blades", kit.grass[static_cast<std::size_t>(variant % kGrassShapes)],
               kit.main, {0.f, 0.f, 0.f}, glm::vec3(1.f));
      r.cast_shadows = false;
      break;
    }
    case PropKind::Shrub:
      // Low and round: their shadow would hardly show, and every caster costs a draw.
      shrub(world, m, kit);
      for (std::size_t i = 0; i < m.child_count(); ++i)
        if (auto* r = m.child(static_cast<std::ptrdiff_t>(i))
                          .scene_object()
                          .get_component<engine::MeshRenderer>())
          r->cast_shadows = false;
      break;
    case PropKind::Mound:
      part(world, m, "Drift", kUnitSphere, kit.main, {0.f, 0.f, 0.f}, {1.f, 0.28f, 0.8f})
          .cast_shadows = false;
      break;
  }
  if (set.draw_distance > 0.f)
    for (std::size_t i = 0; i < m.child_count(); ++i)
      if (auto* r = m.child(static_cast<std::ptrdiff_t>(i))
                        .scene_object()
                        .get_component<engine::MeshRenderer>())
        r->max_distance = set.draw_distance;
}

}  // namespace

void build_vegetation(engine::World& world, engine::Transform& root, const Environment& env,
                      const engine::Heightfield& field) {
  // Each environment scatters from its own seed, never from the world's
  // generator: the level's draws stay the same whatever the scenery holds.
  engine::Random scatter(env.scatter_seed);
  engine::SceneObject& props = world.create_object("Props", &root);
  const float half = 0.5f * field.size_x() - 8.f;
  const auto seed = static_cast<std::uint32_t>(env.scatter_seed);
  for (const PropSet& p : env.props) {
    if (p.count <= 0) continue;
    Kit kit;
    const std::string name(env.name);
    kit.main = engine::make_material(name + " " + prop_name(p.kind), rgba(p.color));
    kit.trunk = engine::make_material(name + " trunk", rgba(p.trunk_color));
    kit.snow = engine::make_material(name + " snow", {0.95f, 0.97f, 1.f, 1.f});
    for (int i = 0; i < kRockShapes; ++i) kit.rocks[i] = rock_shape(seed + 31U * i);
    for (int i = 0; i < kGrassShapes; ++i) kit.grass[i] = grass_shape(seed + 57U * i);
    const bool tree = p.kind == PropKind::Pine || p.kind == PropKind::SnowyPine ||
                      p.kind == PropKind::Acacia || p.kind == PropKind::Rock;
    for (int placed = 0, tries = 0; placed < p.count && tries < p.count * 20; ++tries) {
      const float x = scatter.range_float(-half, half);
      const float z = scatter.range_float(-half, half);
      const float size = scatter.range_float(p.min_size, p.max_size);
      const float yaw = scatter.range_float(0.f, 360.f);
      if (in_clearing(env.terrain, x, z, tree ? kPropMargin : 0.f)) continue;
      if (tree && terrain_slope(field, x, z) > kTreeSlope) continue;
      build_prop(world, props.transform(), p, kit, {x, field.height_at(x, z), z}, size, yaw,
                 placed);
      ++placed;
    }
  }
}

}  // namespace game::level_parts
