/*
 * Turns a weapon's index into a small tree of boxes, rods, cones and spheres under the caller's
 * transform. build_weapon_model makes the root and two coloured materials, then hands a Builder to
 * one of five weapon functions, which places the parts in the root's space. The four guns take
 * barrel radius and length from the weapon's stats, so muzzle, flash and total length follow the
 * table; the crossbow's sizes are fixed here. The result holds handles to the moving or switched
 * parts and the two lengths.
 */
#include "game/models/weapon_models.hpp"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "game/content/weapons.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {
namespace {

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}

// Adds shapes to one model. It keeps references to the world and the model's root, so it must not
// outlive either; the objects are created in the world and stay when the builder goes. Positions
// and angles are local to the parent.
class Builder {
 public:
  Builder(engine::World& world, engine::Transform& root) : world_(world), root_(root) {}

  engine::SceneObject& box(const char* name, glm::vec3 size, const engine::MaterialRef& m,
                           glm::vec3 at, glm::vec3 euler = glm::vec3(0.f),
                           engine::Transform* parent = nullptr) {
    return part(name, engine::BoxMesh{.size = size}, m, at, euler, parent);
  }
  // A rod along +Z from `start` (its back end), `length` long.
  engine::SceneObject& rod(const char* name, float radius, float length,
                           const engine::MaterialRef& m, glm::vec3 start,
                           engine::Transform* parent = nullptr) {
    // The cylinder stands along Y and is placed by its centre, so it is turned 90 degrees about X
    // and moved forward by half its length. A rod of length 0.36 starting at z 0 is centred at
    // 0.18 and ends at 0.36.
    return part(name, engine::CylinderMesh{.radius = radius, .height = length}, m,
                start + glm::vec3(0.f, 0.f, 0.5f * length), {90.f, 0.f, 0.f}, parent);
  }
  engine::SceneObject& part(const char* name, engine::Mesh mesh, const engine::MaterialRef& m,
                            glm::vec3 at, glm::vec3 euler = glm::vec3(0.f),
                            engine::Transform* parent = nullptr) {
    // A null parent stands for the root, since a default argument cannot name the member root_.
    engine::SceneObject& g = world_.create_object(name, parent != nullptr ? parent : &root_);
    g.transform().set_local_position(at);
    if (euler != glm::vec3(0.f)) g.transform().set_local_euler_angles(euler);
    auto& r = g.add_component<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = m;
    return g;
  }
  // A pivot without a mesh of its own. Parts given its transform as parent follow it, so a bolt
  // handle, a pump or a flash can be moved or switched as one object.
  engine::SceneObject& group(const char* name, glm::vec3 at) {
    engine::SceneObject& g = world_.create_object(name, &root_);
    g.transform().set_local_position(at);
    return g;
  }

  // A flame along +Z from `at`: unlit, casting nothing, off until a shot.
  engine::SceneObject& flash(glm::vec3 at, float size) {
    static const glm::vec4 kFlame{1.f, 0.78f, 0.3f, 1.f};
    auto flame = engine::make_material("muzzle flash", kFlame, true);
    engine::SceneObject& g = group("MuzzleFlash", at);
    auto& cone = part("Flame", engine::ConeMesh{.radius = 0.35f * size, .height = size}, flame,
                      {0.f, 0.f, 0.f}, {90.f, 0.f, 0.f}, &g.transform());
    auto& ball = part("Burst", engine::SphereMesh{.radius = 0.3f * size}, flame,
                      {0.f, 0.f, 0.1f * size}, glm::vec3(0.f), &g.transform());
    // part() has just given both shapes a MeshRenderer, so the lookup finds one.
    for (engine::SceneObject* p : {&cone, &ball})
      p->get_component<engine::MeshRenderer>()->cast_shadows = false;
    g.set_active(false);
    return g;
  }

 private:
  engine::World& world_;
  engine::Transform& root_;
};

WeaponModel bolt_action(Builder& b, const WeaponStats& w, const engine::MaterialRef& wood,
                        const engine::MaterialRef& metal) {
  b.box("Butt", {0.05f, 0.12f, 0.3f}, wood, {0.f, -0.035f, -0.2f}, {-6.f, 0.f, 0.f});
  b.box("Wrist", {0.042f, 0.06f, 0.12f}, wood, {0.f, -0.005f, -0.02f});
  b.box("Forend", {0.05f, 0.05f, 0.36f}, wood, {0.f, -0.002f, 0.3f});
  b.box("Receiver", {0.04f, 0.045f, 0.22f}, metal, {0.f, 0.03f, 0.08f});
  b.box("TriggerGuard", {0.01f, 0.03f, 0.07f}, metal, {0.f, -0.04f, 0.03f});
  b.rod("Barrel", w.barrel_radius, w.barrel_length, metal, {0.f, 0.035f, 0.19f});
  // The barrel starts at the receiver's front face, 0.08 + 0.22 / 2 = 0.19. With a barrel of 0.6
  // the muzzle is at 0.79 and the sight at 0.77.
  const float muzzle = 0.19f + w.barrel_length;
  b.box("FrontSight", {0.006f, 0.02f, 0.01f}, metal, {0.f, 0.055f, muzzle - 0.02f});
  // The bolt handle sticks out to the right and works on each shot.
  engine::SceneObject& handle = b.group("BoltHandle", {0.025f, 0.04f, 0.01f});
  // Turned about Z to lie along X and centred at 0.03, the lever runs from the pivot to 0.06,
  // where the knob caps it.
  b.part("Lever", engine::CylinderMesh{.radius = 0.006f, .height = 0.06f}, metal, {0.03f, 0.f, 0.f},
         {0.f, 0.f, 90.f}, &handle.transform());
  b.part("Knob", engine::SphereMesh{.radius = 0.012f}, metal, {0.062f, -0.004f, 0.f},
         glm::vec3(0.f), &handle.transform());
  // The butt's rear end is 0.2 + 0.3 / 2 = 0.35 behind the grip, leaving out its slight tilt. The
  // figure goes into both length and back, so moving the butt means changing both. A 0.6 barrel
  // gives a length of 1.14.
  return {.flash = &b.flash({0.f, 0.035f, muzzle}, 0.16f),
          .bolt = {},
          .action = &handle,
          .length = muzzle + 0.35f,
          .back = 0.35f};
}

WeaponModel pump(Builder& b, const WeaponStats& w, const engine::MaterialRef& wood,
                 const engine::MaterialRef& metal) {
  b.box("Butt", {0.05f, 0.11f, 0.28f}, wood, {0.f, -0.035f, -0.19f}, {-7.f, 0.f, 0.f});
  b.box("Grip", {0.045f, 0.075f, 0.08f}, wood, {0.f, -0.02f, -0.03f}, {20.f, 0.f, 0.f});
  b.box("Receiver", {0.05f, 0.075f, 0.22f}, metal, {0.f, 0.02f, 0.07f});
  b.rod("Barrel", w.barrel_radius, w.barrel_length, metal, {0.f, 0.042f, 0.18f});
  // The tube starts level with the barrel and stops 5 cm short of the muzzle, so barrel_length
  // must be more than 0.05.
  b.rod("Magazine", 0.014f, w.barrel_length - 0.05f, metal, {0.f, 0.005f, 0.18f});
  const float muzzle = 0.18f + w.barrel_length;
  b.part("Bead", engine::SphereMesh{.radius = 0.006f}, metal, {0.f, 0.062f, muzzle - 0.015f});
  // The pump rides the magazine tube and racks back on each shot.
  engine::SceneObject& slide = b.group("Pump", {0.f, 0.005f, 0.36f});
  // Centred on the group, which sits at the magazine's height of 0.005, so sliding the group along
  // Z keeps the wood on the tube.
  b.box("Forend", {0.052f, 0.045f, 0.15f}, wood, {0.f, 0.f, 0.f}, glm::vec3(0.f),
        &slide.transform());
  return {.flash = &b.flash({0.f, 0.042f, muzzle}, 0.22f),
          .bolt = {},
          .action = &slide,
          .length = muzzle + 0.33f,
          .back = 0.33f};
}

WeaponModel lever(Builder& b, const WeaponStats& w, const engine::MaterialRef& wood,
                  const engine::MaterialRef& metal) {
  auto brass = engine::make_material("lever receiver", {0.72f, 0.56f, 0.26f, 1.f});
  b.box("Butt", {0.045f, 0.1f, 0.3f}, wood, {0.f, -0.025f, -0.2f}, {-3.f, 0.f, 0.f});
  b.box("Receiver", {0.045f, 0.065f, 0.16f}, brass, {0.f, 0.015f, 0.04f});
  b.rod("Barrel", w.barrel_radius, w.barrel_length, metal, {0.f, 0.035f, 0.12f});
  b.rod("Magazine", 0.01f, w.barrel_length - 0.06f, metal, {0.f, 0.012f, 0.12f});
  b.box("Forend", {0.045f, 0.04f, 0.2f}, wood, {0.f, 0.014f, 0.24f});
  const float muzzle = 0.12f + w.barrel_length;
  // The lever loop under the receiver swings down on each shot.
  engine::SceneObject& loop = b.group("Lever", {0.f, -0.018f, 0.08f});
  // The group's origin is the loop's upper front corner, and this bar runs back from it to z -0.1.
  // Turning the group about X therefore swings the loop from its front end.
  b.box("Bottom", {0.01f, 0.01f, 0.1f}, metal, {0.f, -0.045f, -0.05f}, glm::vec3(0.f),
        &loop.transform());
  b.box("Front", {0.01f, 0.05f, 0.01f}, metal, {0.f, -0.022f, 0.f}, glm::vec3(0.f),
        &loop.transform());
  b.box("Back", {0.01f, 0.05f, 0.01f}, metal, {0.f, -0.022f, -0.1f}, glm::vec3(0.f),
        &loop.transform());
  return {.flash = &b.flash({0.f, 0.035f, muzzle}, 0.16f),
          .bolt = {},
          .action = &loop,
          .length = muzzle + 0.35f,
          .back = 0.35f};
}

WeaponModel sniper(Builder& b, const WeaponStats& w, const engine::MaterialRef& stock,
                   const engine::MaterialRef& metal) {
  b.box("Butt", {0.055f, 0.13f, 0.3f}, stock, {0.f, -0.035f, -0.21f});
  b.box("CheekRest", {0.05f, 0.03f, 0.14f}, stock, {0.f, 0.045f, -0.17f});
  b.box("Grip", {0.045f, 0.09f, 0.06f}, stock, {0.f, -0.04f, -0.02f}, {18.f, 0.f, 0.f});
  b.box("Receiver", {0.05f, 0.06f, 0.28f}, metal, {0.f, 0.02f, 0.1f});
  b.box("Forend", {0.06f, 0.05f, 0.3f}, stock, {0.f, 0.f, 0.38f});
  b.rod("Barrel", w.barrel_radius, w.barrel_length, metal, {0.f, 0.03f, 0.24f});
  const float muzzle = 0.24f + w.barrel_length;
  // The brake covers the barrel's last 6 cm and ends level with it, so the muzzle stays where it
  // was computed. Scaling the radius keeps it wider than the barrel for whatever radius the stats
  // give.
  b.rod("MuzzleBrake", w.barrel_radius * 1.6f, 0.06f, metal, {0.f, 0.03f, muzzle - 0.06f});
  // The scope's rods overlap by 1 cm to leave no gap: the tube runs from -0.06 to 0.28, the
  // objective starts at 0.27 and the eyepiece ends at -0.05.
  b.rod("Scope", 0.02f, 0.34f, metal, {0.f, 0.1f, -0.06f});
  b.rod("Objective", 0.032f, 0.07f, metal, {0.f, 0.1f, 0.27f});
  b.rod("Eyepiece", 0.027f, 0.05f, metal, {0.f, 0.1f, -0.1f});
  b.box("MountBack", {0.02f, 0.05f, 0.02f}, metal, {0.f, 0.065f, 0.02f});
  b.box("MountFront", {0.02f, 0.05f, 0.02f}, metal, {0.f, 0.065f, 0.2f});
  // The sign mirrors both the offset and the tilt about Z, so the feet spread outwards; the tilt
  // about X carries them forward.
  for (float side : {-1.f, 1.f})
    b.part("BipodLeg", engine::CylinderMesh{.radius = 0.006f, .height = 0.2f}, metal,
           {side * 0.03f, -0.07f, 0.48f}, {-25.f, 0.f, side * 12.f});
  engine::SceneObject& handle = b.group("BoltHandle", {0.03f, 0.03f, 0.02f});
  b.part("Knob", engine::SphereMesh{.radius = 0.014f}, metal, {0.04f, -0.01f, 0.f}, glm::vec3(0.f),
         &handle.transform());
  return {.flash = &b.flash({0.f, 0.03f, muzzle}, 0.2f),
          .bolt = {},
          .action = &handle,
          .length = muzzle + 0.36f,
          .back = 0.36f};
}

WeaponModel crossbow(Builder& b, const engine::MaterialRef& wood,
                     const engine::MaterialRef& metal) {
  auto cord = engine::make_material("crossbow string", {0.85f, 0.82f, 0.72f, 1.f});
  b.box("Stock", {0.05f, 0.1f, 0.34f}, wood, {0.f, -0.03f, -0.15f}, {-5.f, 0.f, 0.f});
  b.box("Rail", {0.045f, 0.035f, 0.56f}, wood, {0.f, 0.02f, 0.2f});
  b.box("Riser", {0.07f, 0.05f, 0.05f}, metal, {0.f, 0.03f, 0.46f});
  b.box("Stirrup", {0.12f, 0.012f, 0.012f}, metal, {0.f, -0.01f, 0.52f});
  // Limbs swept back from the riser; the string runs from their tips to the nut.
  constexpr float kSweep = 22.f;  // degrees
  // At 22 degrees s is about 0.375 and c about 0.927, so each tip lies 0.297 to the side of the
  // riser and 0.12 behind it.
  const float s = std::sin(glm::radians(kSweep)), c = std::cos(glm::radians(kSweep));
  constexpr float kLimb = 0.32f;
  const glm::vec3 riser{0.f, 0.035f, 0.46f};
  for (float side : {-1.f, 1.f}) {
    // The box is placed by its centre, hence half the limb's length. Its yaw and the tip below use
    // the same sweep, so limb and string stay joined when the angle changes.
    b.box("Limb", {kLimb, 0.02f, 0.035f}, metal,
          riser + glm::vec3(side * 0.5f * kLimb * c, 0.f, -0.5f * kLimb * s),
          {0.f, side * kSweep, 0.f});
    const glm::vec3 tip = riser + glm::vec3(side * kLimb * c, 0.f, -kLimb * s);
    const glm::vec3 nut{0.f, 0.035f, 0.16f};
    const glm::vec3 d = nut - tip;
    // The yaw that turns the box's Z axis onto d. On the right d is about (-0.297, 0, -0.18),
    // which gives a string 0.347 long at about -121 degrees.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    b.box("String", {0.004f, 0.004f, glm::length(d)}, cord, 0.5f * (tip + nut), {0.f, yaw, 0.f});
  }
  // The bolt lies on the rail, loaded; shot away, it is gone until the reload.
  engine::SceneObject& bolt = b.group("Bolt", {0.f, 0.045f, 0.16f});
  // The group's origin is just above the nut, so the shaft starts where the strings meet and
  // reaches z 0.16 + 0.36 = 0.52.
  b.rod("Shaft", 0.005f, 0.36f, wood, {0.f, 0.f, 0.f}, &bolt.transform());
  b.part("Head", engine::ConeMesh{.radius = 0.011f, .height = 0.04f}, metal, {0.f, 0.f, 0.36f},
         {90.f, 0.f, 0.f}, &bolt.transform());
  // Flash and action stay empty, so code shared with the guns has to test those handles. The 0.32
  // is the stock's rear end, 0.15 + 0.34 / 2.
  return {.flash = {}, .bolt = &bolt, .action = {}, .length = 0.88f, .back = 0.32f};
}

}  // namespace

WeaponModel build_weapon_model(engine::World& world, engine::Transform& parent, std::size_t index,
                               glm::vec3 offset) {
  // The index is checked here, before an object is created, so a bad one adds nothing to the
  // world.
  const WeaponStats& w = kWeapons.at(index);
  engine::SceneObject& root = world.create_object("Model", &parent);
  root.transform().set_local_position(offset);
  Builder b(world, root.transform());
  auto body = engine::make_material(std::string(w.name) + " body", rgba(w.body_color));
  auto metal = engine::make_material(std::string(w.name) + " metal", rgba(w.metal_color));
  // The cases follow the order of kWeapons. Reordering that table without this switch would give
  // one weapon's shape another's colours and barrel.
  switch (index) {
    case 0:
      return bolt_action(b, w, body, metal);
    case 1:
      return pump(b, w, body, metal);
    case 2:
      return lever(b, w, body, metal);
    case 3:
      return sniper(b, w, body, metal);
    default:
      return crossbow(b, body, metal);
  }
}

}  // namespace game
