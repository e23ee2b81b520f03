/*
 * Assembles an animal from stretched balls, cylinders and cones, with sizes taken from its Breed
 * and proportions from its Plan. The detailed body comes first: trunk, four jointed legs, neck and
 * head, then the ears, tail and other trim chosen by breed. A second, two-part body for long
 * distances follows under the same parent, worked out from the same measurements. The returned
 * AnimalModel holds the joints to be swung and the roots of both bodies.
 */
#include "game/models/animal_models.hpp"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {
namespace {

// Balls and limbs are 1 across, so a part's size is its full width. A point has radius 1, so its x
// and z sizes are half widths: an ear sized 0.14 * hs is 0.28 * hs wide at the base.
const engine::SphereMesh kBall{.radius = 0.5f};
const engine::CylinderMesh kLimb{.radius = 0.5f, .height = 1.f};
const engine::ConeMesh kPoint{.radius = 1.f, .height = 1.f};

class Parts {
 public:
  Parts(engine::World& world, engine::Transform& root) : world_(world), root_(root) {}

  // A joint carries no mesh and no scale, so parts hung from it keep their sizes in metres. A part
  // scales its own object, and that scale stretches whatever is parented to it.
  engine::SceneObject& joint(const char* name, glm::vec3 at, engine::Transform* parent = nullptr) {
    engine::SceneObject& g = world_.create_object(name, parent != nullptr ? parent : &root_);
    g.transform().set_local_position(at);
    return g;
  }
  // A unit shape stretched to `size` (metres), turned by `euler` (degrees).
  engine::SceneObject& part(const char* name, const engine::Mesh& mesh,
                            const engine::MaterialRef& m, glm::vec3 at, glm::vec3 size,
                            glm::vec3 euler = glm::vec3(0.f), engine::Transform* parent = nullptr) {
    engine::SceneObject& g = joint(name, at, parent);
    g.transform().set_local_scale(size);
    if (euler != glm::vec3(0.f)) g.transform().set_local_euler_angles(euler);
    auto& r = g.add_component<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = m;
    return g;
  }

 private:
  engine::World& world_;
  engine::Transform& root_;
};

struct Plan {
  float leg_thickness;  // fraction of the body's width
  float hump;           // extra height at the shoulders, fraction of the body's height
  float neck_rise;      // degrees the neck leans up from level
  float neck_length;    // fraction of the body's length
  float muzzle;         // muzzle length, fraction of the head's size
};

// Rows follow the order of kAnimals, as the switch in build_animal_model does. A fifth breed needs
// a row and a case of its own: index 4 would wrap to row 0 here but take the default trim there.
constexpr Plan kPlans[] = {
    {.leg_thickness = 0.16f, .hump = 0.f, .neck_rise = 55.f, .neck_length = 0.42f, .muzzle = 0.7f},
    {.leg_thickness = 0.26f, .hump = 0.35f, .neck_rise = 5.f, .neck_length = 0.12f, .muzzle = 0.9f},
    {.leg_thickness = 0.2f, .hump = 0.1f, .neck_rise = 25.f, .neck_length = 0.25f, .muzzle = 1.1f},
    {.leg_thickness = 0.34f, .hump = 0.3f, .neck_rise = 10.f, .neck_length = 0.18f, .muzzle = 0.5f},
};

}  // namespace

AnimalModel build_animal_model(engine::World& world, engine::Transform& parent,
                               std::size_t breed_index, const engine::MaterialRef& hide) {
  const Breed& b = kAnimals.at(breed_index);
  const Plan& plan = kPlans[breed_index % std::size(kPlans)];
  engine::SceneObject& root = world.create_object("Model", &parent);
  Parts p(world, root.transform());
  AnimalModel model;
  model.root = &root;
  // `hide` is dereferenced here, so it must not be null. A hide channel of 0.6 becomes 0.33, and
  // alpha is set to 1.
  auto darker =
      engine::make_material(hide->name + " dark", glm::vec4(glm::vec3(hide->color) * 0.55f, 1.f));
  auto ivory = engine::make_material("ivory", {0.92f, 0.88f, 0.78f, 1.f});

  const float body_y = b.leg_height + 0.5f * b.body_height;
  p.part("Body", kBall, hide, {0.f, body_y, 0.f}, {b.body_width, b.body_height, b.body_length});
  // With a hump of 0.35 the shoulders reach 0.15 + 0.5 * 1.35 = 0.825 body heights above the
  // body's middle, against 0.5 for the body itself. A hump of 0 adds no part.
  if (plan.hump > 0.f)
    p.part("Shoulders", kBall, hide, {0.f, body_y + 0.15f * b.body_height, 0.28f * b.body_length},
           {1.05f * b.body_width, (1.f + plan.hump) * b.body_height, 0.55f * b.body_length});

  // Legs: a hip joint at the body's underside, an upper limb, a knee, a lower limb.
  const float leg_r = plan.leg_thickness * b.body_width;
  // The hip sits inside the body so that no gap shows, the knee comes out at half the leg height,
  // and the shin ends 0.05 below the ground. With leg height 0.8 and body height 0.6 the hip is at
  // 0.89, the knee at 0.4 and the end at -0.05.
  const float upper = 0.5f * b.leg_height + 0.15f * b.body_height;
  const float lower = 0.5f * b.leg_height + 0.05f;
  const float hip_y = b.leg_height + 0.15f * b.body_height;
  // This order fixes the indices of hips and knees: front pair first, and within each pair the -x
  // side first.
  const glm::vec2 corners[4] = {{-1.f, 1.f}, {1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}};
  for (int i = 0; i < 4; ++i) {
    // The thigh is 1.25 * leg_r across, so pulling its centre in by 0.6 * leg_r leaves its outer
    // face almost flush with the body's side.
    const glm::vec3 at{corners[i].x * (0.5f * b.body_width - 0.6f * leg_r), hip_y,
                       corners[i].y * 0.34f * b.body_length};
    engine::SceneObject& hip = p.joint("Hip", at);
    p.part("Thigh", kLimb, hide, {0.f, -0.5f * upper, 0.f}, {1.25f * leg_r, upper, 1.25f * leg_r},
           glm::vec3(0.f), &hip.transform());
    // The knee is a child of the hip, so turning the hip carries the whole leg while turning the
    // knee moves the shin alone.
    engine::SceneObject& knee = p.joint("Knee", {0.f, -upper, 0.f}, &hip.transform());
    p.part("Shin", kLimb, darker, {0.f, -0.5f * lower, 0.f}, {0.8f * leg_r, lower, 0.8f * leg_r},
           glm::vec3(0.f), &knee.transform());
    model.hips[i] = &hip;
    model.knees[i] = &knee;
  }

  // Neck and head, hung from a joint at the front of the body.
  const float neck_len = plan.neck_length * b.body_length;
  engine::SceneObject& neck =
      p.joint("Neck", {0.f, body_y + 0.2f * b.body_height, 0.42f * b.body_length});
  // A negative turn about x lifts the +Z end, so the neck's own z axis runs along its lean and the
  // head is placed at neck_len on it.
  neck.transform().set_local_euler_angles({-plan.neck_rise, 0.f, 0.f});
  engine::Transform& n = neck.transform();
  if (neck_len > 0.05f)
    p.part("NeckPart", kLimb, hide, {0.f, 0.f, 0.5f * neck_len},
           {0.45f * b.body_width, neck_len, 0.45f * b.body_width}, {90.f, 0.f, 0.f}, &n);
  engine::SceneObject& head = p.joint("Head", {0.f, 0.f, neck_len}, &n);
  // The head stays level whatever the neck's lean.
  head.transform().set_local_euler_angles({plan.neck_rise, 0.f, 0.f});
  engine::Transform& h = head.transform();
  const float hs = b.head_size;
  p.part("Skull", kBall, hide, {0.f, 0.f, 0.15f * hs}, {0.85f * hs, 0.8f * hs, 1.1f * hs},
         glm::vec3(0.f), &h);
  // The muzzle starts inside the skull, whose front is at 0.7 * hs, so the two join: a muzzle of
  // 0.7 runs from 0.41 to 1.11 * hs.
  p.part("Muzzle", kBall, darker, {0.f, -0.12f * hs, 0.55f * hs + 0.3f * plan.muzzle * hs},
         {0.5f * hs, 0.45f * hs, plan.muzzle * hs}, glm::vec3(0.f), &h);

  switch (breed_index) {
    case 0:  // deer: tall ears, antlers with tines, a white tail
      // `s` mirrors both the x offset and the roll about z, so each side leans outward.
      for (float s : {-1.f, 1.f}) {
        p.part("Ear", kPoint, hide, {s * 0.35f * hs, 0.3f * hs, 0.f},
               {0.14f * hs, 0.55f * hs, 0.08f * hs}, {-10.f, 0.f, s * -40.f}, &h);
        engine::SceneObject& beam =
            p.part("Antler", kLimb, ivory, {s * 0.2f * hs, 0.75f * hs, -0.05f * hs},
                   {0.05f * hs, 1.1f * hs, 0.05f * hs}, {-20.f, 0.f, s * -25.f}, &h);
        // Tines are children of the beam, so their numbers are fractions of its stretched size: t
        // = 0.35 lies 0.385 * hs along the beam from its middle.
        for (float t : {0.1f, 0.35f})
          p.part("Tine", kLimb, ivory, {0.f, t, 0.15f}, {0.7f, 0.35f, 0.7f}, {50.f, 0.f, 0.f},
                 &beam.transform());
      }
      p.part("Tail", kBall, ivory, {0.f, body_y + 0.2f * b.body_height, -0.5f * b.body_length},
             {0.12f, 0.18f, 0.08f});
      break;
    case 1:  // boar: tusks curling up from the snout, small ears, a thin tail
      for (float s : {-1.f, 1.f}) {
        p.part("Tusk", kPoint, ivory, {s * 0.2f * hs, -0.2f * hs, 0.85f * hs},
               {0.05f * hs, 0.35f * hs, 0.05f * hs}, {-30.f, 0.f, s * -15.f}, &h);
        p.part("Ear", kPoint, darker, {s * 0.3f * hs, 0.35f * hs, -0.1f * hs},
               {0.12f * hs, 0.3f * hs, 0.06f * hs}, {-30.f, 0.f, s * -30.f}, &h);
      }
      p.part("Tail", kLimb, darker, {0.f, body_y, -0.52f * b.body_length}, {0.03f, 0.25f, 0.03f},
             {-30.f, 0.f, 0.f});
      break;
    case 2:  // wolf: pointed ears, a long bushy tail
      for (float s : {-1.f, 1.f})
        p.part("Ear", kPoint, darker, {s * 0.25f * hs, 0.35f * hs, -0.05f * hs},
               {0.13f * hs, 0.45f * hs, 0.07f * hs}, {-5.f, 0.f, s * -15.f}, &h);
      // The turn of -125 degrees makes the tail slope down and backward, from about 0.475 to 0.925
      // body lengths behind the middle.
      p.part("Tail", kLimb, hide, {0.f, body_y - 0.1f * b.body_height, -0.7f * b.body_length},
             {0.12f, 0.55f * b.body_length, 0.12f}, {-125.f, 0.f, 0.f});
      break;
    default:  // bear: small round ears, a stub of a tail
      for (float s : {-1.f, 1.f})
        p.part("Ear", kBall, darker, {s * 0.33f * hs, 0.38f * hs, -0.05f * hs},
               {0.22f * hs, 0.22f * hs, 0.12f * hs}, glm::vec3(0.f), &h);
      p.part("Tail", kBall, hide, {0.f, body_y, -0.5f * b.body_length}, {0.15f, 0.15f, 0.12f});
      break;
  }
  model.neck = &neck;

  // Far off, fog and size leave the outline only: a body and a head.
  engine::SceneObject& far = world.create_object("FarModel", &parent);
  Parts f(world, far.transform());
  // This one ball also stands in for the legs: it spans from 0.05 body heights above the ground to
  // 0.45 above body_y.
  f.part("Body", kBall, hide, {0.f, 0.5f * body_y + 0.25f * b.body_height, 0.f},
         {b.body_width, body_y + 0.4f * b.body_height, 1.05f * b.body_length});
  // The far head repeats the neck joint's offsets and adds the lean by sine and cosine, so a
  // change to the joint's position must be made here too. At 55 degrees the rise is about 0.82 *
  // neck_len.
  const float rise = std::sin(glm::radians(plan.neck_rise)) * neck_len;
  f.part("Head", kBall, hide,
         {0.f, body_y + 0.2f * b.body_height + rise,
          0.42f * b.body_length + std::cos(glm::radians(plan.neck_rise)) * neck_len + 0.3f * hs},
         {0.9f * hs, 0.9f * hs, (1.2f + plan.muzzle) * hs});
  // Both bodies occupy the same place under `parent`, so showing this one calls for hiding `root`.
  far.set_active(false);
  model.far = &far;
  return model;
}

}  // namespace game
