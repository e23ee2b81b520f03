#include "game/menu/weapon_showcase.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/content/weapons.hpp"
#include "game/menu/gun_rotate.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/models/weapon_models.hpp"
#include "platform/engine/components/rigid_body.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {

namespace {

// In front of the menu camera, a little above the floor, metres.
constexpr glm::vec3 kShowcasePosition{0.f, 1.1f, 0.f};

// The weapon's model with its middle at the gun's origin, so that it spins in place.
engine::SceneObject& model(engine::World& world, engine::Transform& parent, std::size_t index) {
  engine::SceneObject& gun = world.create_object("Gun" + std::to_string(index), &parent);
  // The hand's model, shifted so its middle is the spinning point, and a
  // little larger so the shop shows its shape.
  engine::SceneObject& holder = world.create_object("Display", &gun.transform());
  holder.transform().set_local_scale(glm::vec3(1.4f));
  const WeaponModel m = build_weapon_model(world, holder.transform(), index);
  holder.transform().child(0).set_local_position({0.f, 0.f, m.back - 0.5f * m.length});
  // Shown loaded, unfired.
  if (engine::SceneObject* bolt = m.bolt.get()) bolt->set_active(true);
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
