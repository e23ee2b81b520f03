// The player's side of the level: the rig (tag "Player"), a body that walks
// the terrain, with its view pivot, main camera and the five weapons; the
// candidate placements, the friendly group, the ammunition pickup templates
// and the pickup spawner.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "game/camera/camera_control.hpp"
#include "game/content/animals.hpp"
#include "game/content/environments.hpp"
#include "game/content/sounds.hpp"
#include "game/content/weapons.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/items_spawner.hpp"
#include "game/level/player_footsteps.hpp"
#include "game/level/weapon_motion.hpp"
#include "game/models/weapon_models.hpp"
#include "game/scenes/animal_builder.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/anim/animator_controller.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/kit/view/view_animation.hpp"

namespace game::level_parts {
namespace {

constexpr float kEyeHeight = 1.6f;   // metres above the rig's feet
constexpr float kBodyRadius = 0.4f;  // metres
constexpr float kBodyHeight = 1.8f;  // metres, feet to crown
// Third-person view: 0.6 m to the side, 1.5 m up from the feet.
constexpr glm::vec2 kThirdPersonOffset{0.6f, 1.5f};
// The third-person wall test hits the default layer (terrain, trees, rocks,
// props); the player's own layer stays out.
constexpr std::int32_t kCameraClipMask = 1 << 0;

std::shared_ptr<const engine::AnimatorController> camera_clips() {
  auto clips = std::make_shared<engine::AnimatorController>("camera");
  clips->add_state(clips->add_layer("Base"), "Idle", 1.f, false);
  return clips;
}

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}

// A placement on the ground, facing its yaw; `behind` moves it back along
// that facing (the friendly group stands behind the player).
void place(engine::Transform& t, const Placement& p, const Ground& ground, float behind = 0.f) {
  const glm::quat facing = engine::math::from_euler(0.f, p.yaw, 0.f);
  const glm::vec3 back = facing * glm::vec3(0.f, 0.f, -behind);
  const float x = p.x + back.x, z = p.z + back.z;
  t.set_position({x, ground.height_at(x, z), z});
  t.set_rotation(facing);
}

// A row of the weapon table.
using WeaponRow = decltype(kWeapons)::value_type;

kit::WeaponKind kind_of(const WeaponRow& row) {
  if (row.pellets > 1) return kit::WeaponKind::shotgun;
  if (row.silenced) return kit::WeaponKind::bow;
  return kit::WeaponKind::rifle;
}

// A weapon in the hand: its own model, the kit's weapon tuned from the table,
// and the motion that shows its shots and reloads.
kit::Weapon& build_weapon(engine::World& world, engine::Transform& holder, std::size_t index) {
  const WeaponRow& row = kWeapons[index];
  engine::SceneObject& weapon = world.create_object(std::string(row.name), &holder);
  weapon.transform().set_local_position({0.2f, -0.2f, 0.32f});
  const WeaponModel model = build_weapon_model(world, weapon.transform(), index);
  auto& motion = weapon.add_component<WeaponMotion>();
  motion.Model = &weapon.transform().child(0).scene_object();
  motion.Flash = model.flash;
  motion.Bolt = model.bolt;
  motion.Action = model.action;
  switch (index) {
    case 1:  // the pump racks back
      motion.actionTravel = 0.08f;
      break;
    case 2:  // the lever swings down
      motion.actionTurn = {35.f, 0.f, 0.f};
      break;
    default:  // a bolt handle lifts
      motion.actionTurn = {0.f, 0.f, -60.f};
      break;
  }

  auto& kit_weapon = weapon.add_component<kit::Weapon>();
  kit_weapon.magazineSize = row.magazine;
  kit_weapon.magazine = row.magazine;
  kit_weapon.damage = row.damage;
  kit_weapon.range = row.range;
  kit_weapon.fireRate = 1.f / row.fire_interval;
  kit_weapon.spread = row.spread;
  kit_weapon.pellets = row.pellets;
  kit_weapon.silenced = row.silenced;
  kit_weapon.scopeForcesFirstPerson = row.forces_first_person_aim;
  kit_weapon.kind = kind_of(row);
  return kit_weapon;
}

// An ammunition box for one weapon, waiting inactive for the spawner to copy:
// taking it adds a magazine's worth to that weapon's reserve.
engine::SceneObject& build_ammo_pickup(engine::World& world, const WeaponRow& row, int index) {
  engine::SceneObject& pickup = world.create_object("Ammo " + std::string(row.short_name));
  pickup.set_active(false);
  pickup.set_tag("Usable");  // the third-person wall test looks through it
  auto box = engine::make_material("Ammo " + std::string(row.short_name), rgba(row.body_color));
  auto& renderer = pickup.add_component<engine::MeshRenderer>();
  const glm::vec3 size{0.4f, 0.25f, 0.3f};
  renderer.mesh = engine::BoxMesh{.size = size};
  renderer.material = box;
  // The use ray must find it: a box a little larger than the drawing.
  pickup.add_component<engine::Collider>().shape = engine::BoxShape{.half_extents = 0.6f * size};
  auto& ammo = pickup.add_component<kit::Pickup>();
  ammo.weaponIndex = index;
  ammo.amount = row.magazine;
  ammo.takeClip = engine::shared_clip(kPickupSound);
  return pickup;
}

// The friendly group: the player's hunting dog, beside where the player starts.
engine::SceneObject& build_friendlies(engine::World& world) {
  engine::SceneObject& group = world.create_object("Friendlies");
  engine::SceneObject& dog = build_animal(world, &group.transform(), kHuntingDog,
                                          std::string(kHuntingDog.name), AnimalRole::companion);
  dog.transform().set_local_position({1.2f, 0.f, 0.f});
  return group;
}

}  // namespace

PlayerRig fit_out_player_rig(
    engine::World& world, engine::SceneObject& rig,
    const std::function<void(std::size_t index, kit::Weapon& weapon)>& each_weapon) {
  // The body: input state first, so movement and weapons read this frame's
  // controls; the movement controller adds the body capsule at awake.
  rig.add_component<kit::InputControl>();
  // The body capsule carries the physics material the dark zones know the
  // player by; the controller fits its shape at awake.
  auto& capsule = rig.add_component<engine::Collider>();
  capsule.material = "Player";
  auto& movement = rig.add_component<kit::PlayerMovement>();
  movement.collisionMask = ~(std::int32_t{1} << kAnimalLayer);
  movement.capsule = &capsule;
  movement.capsuleRadius = kBodyRadius;
  movement.standHeight = kBodyHeight;
  movement.standEyeHeight = kEyeHeight;
  auto& state = rig.add_component<kit::PlayerState>();
  state.rootDetached = true;  // the body is a scene root: nothing carries it
  // The player's own sounds (shots, reloads, pickups, steps) are heard from
  // inside the head: flat, no distance or pan.
  auto& gear = rig.add_component<engine::AudioSourceComponent>();
  gear.spatial_blend = 0.f;
  gear.play_on_awake = false;

  engine::SceneObject& pivot = world.create_object("ViewPivot", &rig.transform());
  pivot.transform().set_local_position({0.f, kEyeHeight, 0.f});
  // The pivot turns with the look and walks with the bob; the rig on the
  // camera places it at the smoothed eye point.
  pivot.add_component<kit::MouseLook>();
  pivot.add_component<kit::ViewAnimation>();
  engine::SceneObject& eye = world.create_object("Main Camera", &pivot.transform());
  auto& camera = eye.add_component<engine::Camera>();
  camera.main = true;
  camera.field_of_view = 60.f;
  camera.near_plane = 0.05f;
  camera.far_plane = 600.f;
  // The camera's own clips; none drives the view's angles yet, so the state
  // plays out and the rig keeps CameraAnglesAnim clear.
  eye.add_component<engine::AnimatorComponent>(camera_clips());
  auto& rig_control = eye.add_component<CameraControl>();
  rig_control.playerObj = &rig;
  rig_control.offset = kThirdPersonOffset;
  rig_control.clipMask = kCameraClipMask;

  engine::SceneObject& holder = world.create_object("Weapons", &pivot.transform());
  auto& inventory = holder.add_component<kit::WeaponInventory>();
  holder.add_component<kit::GunSway>();
  state.weaponObj = &holder;
  // Each weapon keeps its own hip offset under the holder; the aiming
  // component moves the holder, onto the sight line while aiming.
  auto& aiming = rig.add_component<kit::Aiming>();
  aiming.hipPosition = glm::vec3(0.f);
  aiming.aimPosition = {-0.2f, 0.08f, 0.03f};
  for (std::size_t i = 0; i < kWeapons.size(); ++i) {
    kit::Weapon& weapon = build_weapon(world, holder.transform(), i);
    // Weapon 0 is owned from the first start; the controller re-arms at its
    // start-up and the inventory shows the weapon in hand.
    weapon.owned = i == 0;
    weapon.audio = &gear;
    if (i < kWeaponSounds.size()) {
      weapon.shotClip = engine::shared_clip(kWeaponSounds[i].shot);
      weapon.reloadClip = engine::shared_clip(kWeaponSounds[i].reload);
    }
    inventory.weapons.emplace_back(&weapon);
    if (each_weapon) each_weapon(i, weapon);
  }

  return {&rig, &state, &inventory};
}

void build_player(engine::World& world, GameController& controller, const Ground& ground) {
  // Entry 0 of each list is what gets placed; it starts on placement 0, so a
  // draw of 0 leaves it where it is.
  engine::SceneObject& rig = world.create_object("Player");
  rig.set_tag("Player");
  place(rig.transform(), kPlacements[0], ground);
  controller.playerpos.emplace_back(&rig);

  engine::SceneObject& group = build_friendlies(world);
  place(group.transform(), kPlacements[0], ground, kFriendliesBehind);
  controller.friendliespos.emplace_back(&group);

  for (std::size_t i = 1; i < kPlacements.size(); ++i) {
    engine::SceneObject& spot = world.create_object("PlayerPos" + std::to_string(i));
    place(spot.transform(), kPlacements[i], ground);
    controller.playerpos.emplace_back(&spot);
    engine::SceneObject& group_spot = world.create_object("FriendliesPos" + std::to_string(i));
    place(group_spot.transform(), kPlacements[i], ground, kFriendliesBehind);
    controller.friendliespos.emplace_back(&group_spot);
  }

  fit_out_player_rig(world, rig, [&](std::size_t i, kit::Weapon& weapon) {
    controller.Weapons.emplace_back(&weapon.scene_object());
    controller.Ammo.emplace_back(&build_ammo_pickup(world, kWeapons[i], static_cast<int>(i)));
  });

  // Steps on the ground of the environment the controller shows.
  auto& steps = rig.add_component<PlayerFootsteps>();
  steps.audio = rig.get_component<engine::AudioSourceComponent>();
  steps.movement = rig.get_component<kit::PlayerMovement>();
  for (std::size_t i = 0; i < controller.Environments.size() && i < kGroundSounds.size(); ++i) {
    steps.grounds.push_back(controller.Environments[i]);
    steps.stepClips.push_back(engine::shared_clip(kGroundSounds[i].step_1));
    steps.stepClips.push_back(engine::shared_clip(kGroundSounds[i].step_2));
  }

  engine::SceneObject& spawner = world.create_object("ammospawner");
  spawner.transform().set_position({0.f, ground.height_at(0.f, 0.f) + 0.3f, 0.f});
  spawner.add_component<ItemsSpawner>();
  controller.ammospawner = &spawner;
}

}  // namespace game::level_parts
