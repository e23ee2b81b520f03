#include "game/menu/weapon_showcase.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/content/weapons.hpp"
#include "game/menu/gun_rotate.hpp"
#include "game/menu/menu_manager.hpp"
#include "platform/engine/components/rigid_body.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {

namespace {

// In front of the menu camera, a little above the floor, metres.
constexpr glm::vec3 kShowcasePosition{0.f, 1.1f, 0.f};

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}

engine::SceneObject& part(engine::World& world, engine::Transform& parent, std::string name,
                          engine::Mesh mesh, glm::vec4 color, glm::vec3 position) {
  engine::SceneObject& g = world.create_object(name, &parent);
  g.transform().set_local_position(position);
  auto& r = g.add_component<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = engine::make_material(std::move(name), color);
  return g;
}

// A body box along Z with the barrel in front of it; the model's origin is its middle so
// that it spins in place.
engine::SceneObject& model(engine::World& world, engine::Transform& parent, std::size_t index) {
  const WeaponStats& w = kWeapons[index];
  const float total = w.body_length + w.barrel_length;
  engine::SceneObject& gun = world.create_object("Gun" + std::to_string(index), &parent);
  const float body_z = -total * 0.5f + w.body_length * 0.5f;
  part(world, gun.transform(), gun.name() + " Body", engine::BoxMesh{{0.07f, 0.16f, w.body_length}},
       rgba(w.body_color), {0.f, 0.f, body_z});
  engine::SceneObject& barrel =
      part(world, gun.transform(), gun.name() + " Barrel",
           engine::CylinderMesh{w.barrel_radius, w.barrel_length}, rgba(w.metal_color),
           {0.f, 0.04f, total * 0.5f - w.barrel_length * 0.5f});
  // Cylinders stand along Y; lay the barrel along Z.
  barrel.transform().set_local_rotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)));
  if (w.silenced) {
    // The crossbow's limbs, across the front.
    part(world, gun.transform(), gun.name() + " Limbs", engine::BoxMesh{{0.7f, 0.03f, 0.05f}},
         rgba(w.metal_color), {0.f, 0.02f, total * 0.5f - 0.05f});
  }
  if (w.forces_first_person_aim) {
    part(world, gun.transform(), gun.name() + " Scope", engine::CylinderMesh{0.025f, 0.3f},
         rgba(w.metal_color), {0.f, 0.12f, body_z + 0.15f})
        .transform()
        .set_local_rotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)));
  }
  // Spins about its middle once first shown; no colliders, so nothing else sees it.
  gun.add_component<engine::RigidBody>();
  gun.add_component<GunRotate>();
  // Side on to the camera before the first spin turns it.
  gun.transform().set_local_rotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  gun.set_active(false);
  return gun;
}

}  // namespace

void build_weapon_showcase(engine::World& world, MenuManager& menu) {
  engine::SceneObject& showcase = world.create_object("Weapons");
  showcase.transform().set_position(kShowcasePosition);
  menu.Weapons = &showcase;
  menu.Guns.clear();
  menu.Gunprice.clear();
  for (std::size_t i = 0; i < kWeapons.size(); ++i) {
    menu.Guns.emplace_back(&model(world, showcase.transform(), i));
    menu.Gunprice.push_back(kWeapons[i].price);
  }
  showcase.set_active(false);
}

}  // namespace game
