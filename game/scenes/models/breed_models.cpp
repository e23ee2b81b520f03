/*
 * Builds animals out of spheres, capsules, cones and cylinders, sized from a breed's measurements
 * and styled by a build picked from its name. build_parts() lays out the trunk, neck, head, legs
 * and tail under one root and returns the joints as a Rig. A living animal hands those joints to
 * AnimalPose and AnimalLimbs, which move them; a carcass sets them once to a limp pose and hangs
 * the same parts under a pivot for DeathFall. Throughout, +Y is up, +Z is forward and the root
 * lies on the ground.
 */
#include "game/scenes/models/breed_models.hpp"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "game/ai/animal_pose.hpp"
#include "game/scenes/models/animal_limbs.hpp"
#include "game/scenes/models/death_fall.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {
namespace {

enum class Build { deer, boar, wolf, bear, dog };

// The first match wins and case counts: a name holding both "Bear" and "Dog" gives a bear. A name
// with none of these words is built as a wolf, so a new breed needs one of them to look otherwise.
Build build_of(const Breed& breed) {
  const std::string_view n = breed.name;
  if (n.find("Deer") != std::string_view::npos) return Build::deer;
  if (n.find("Boar") != std::string_view::npos) return Build::boar;
  if (n.find("Bear") != std::string_view::npos) return Build::bear;
  if (n.find("Dog") != std::string_view::npos) return Build::dog;
  return Build::wolf;
}

// Shape numbers per build, as fractions of the breed's sizes.
struct Proportions {
  float neck_rise = 25.f;    // degrees above level
  float neck_length = 0.3f;  // of body length
  float neck_radius = 0.3f;  // of body width
  float thigh = 0.14f;       // upper leg radius, of body width
  float shin = 0.08f;        // lower leg radius, of body width
  float hock = 0.f;          // rear knee set back, of leg length (dog-legged rear)
  float muzzle = 0.9f;       // muzzle length, of head size
};

Proportions proportions(Build b) {
  switch (b) {
    case Build::deer:
      return {.neck_rise = 55.f,
              .neck_length = 0.38f,
              .neck_radius = 0.22f,
              .thigh = 0.13f,
              .shin = 0.045f,
              .hock = 0.14f,
              .muzzle = 0.8f};
    case Build::boar:
      return {.neck_rise = 5.f,
              .neck_length = 0.12f,
              .neck_radius = 0.42f,
              .thigh = 0.17f,
              .shin = 0.1f,
              .hock = 0.f,
              .muzzle = 0.75f};
    case Build::bear:
      return {.neck_rise = 12.f,
              .neck_length = 0.16f,
              .neck_radius = 0.36f,
              .thigh = 0.2f,
              .shin = 0.16f,
              .hock = 0.f,
              .muzzle = 0.5f};
    case Build::dog:
      return {.neck_rise = 40.f,
              .neck_length = 0.3f,
              .neck_radius = 0.3f,
              .thigh = 0.15f,
              .shin = 0.08f,
              .hock = 0.12f,
              .muzzle = 0.75f};
    // Leaves the switch for the return below, which also serves as the fallback.
    case Build::wolf:
      break;
  }
  return {.neck_rise = 28.f,
          .neck_length = 0.3f,
          .neck_radius = 0.32f,
          .thigh = 0.15f,
          .shin = 0.08f,
          .hock = 0.14f,
          .muzzle = 1.2f};
}

struct Paints {
  engine::MaterialRef hide, dark, light, bone;
};

glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t) {
  return a + (b - a) * t;
}

// The trim colours are made once per breed and shared by every animal of it,
// so that the window can batch their parts; the hide is the caller's.
Paints paints(const Breed& breed, const engine::MaterialRef& hide) {
  // The key is the name alone, so a second breed under the same name gets the colours made for the
  // first, even if its own colour differs. Entries last for the whole run, and their hide stays
  // null.
  static std::map<std::string, Paints, std::less<>> made;
  const std::string n(breed.name);
  auto it = made.find(n);
  if (it == made.end()) {
    const glm::vec4 c{breed.color.r, breed.color.g, breed.color.b, 1.f};
    const bool tusks = build_of(breed) == Build::boar;
    Paints p{nullptr, engine::make_material(n + " dark", mix(c, {0.05f, 0.04f, 0.03f, 1.f}, 0.8f)),
             engine::make_material(n + " light", mix(c, {0.92f, 0.88f, 0.8f, 1.f}, 0.55f)),
             engine::make_material(
                 n + (tusks ? " tusk" : " antler"),
                 tusks ? glm::vec4(0.93f, 0.9f, 0.8f, 1.f) : glm::vec4(0.72f, 0.62f, 0.46f, 1.f))};
    it = made.emplace(n, std::move(p)).first;
  }
  // Works on a copy, so one caller's hide never ends up in the shared entry.
  Paints p = it->second;
  p.hide = hide;
  return p;
}

// The turn that carries +Y onto the unit direction `d`.
glm::quat up_to(glm::vec3 d) {
  const glm::vec3 y{0.f, 1.f, 0.f};
  const float c = glm::dot(y, d);
  // Close to +Y or -Y the cross product shrinks towards zero and gives no usable axis, so both
  // cases are answered directly; for a half turn X serves, being at right angles to Y. Otherwise,
  // +Z for example has c = 0 and gives a 90 degree turn about X.
  if (c > 0.9999f) return {1.f, 0.f, 0.f, 0.f};
  if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
  return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(y, d)));
}

class Maker {
 public:
  explicit Maker(engine::World& world) : world_(world) {}

  engine::SceneObject& pivot(engine::Transform& parent, const char* name, glm::vec3 at) {
    engine::SceneObject& g = world_.create_object(name, &parent);
    g.transform().set_local_position(at);
    return g;
  }

  // The scale goes on the part's own object. Callers hang parts from the root or from pivots,
  // never from another part, so an uneven scale is not passed down to anything else.
  engine::SceneObject& shape(engine::Transform& parent, const char* name, engine::Mesh mesh,
                             const engine::MaterialRef& paint, glm::vec3 at,
                             glm::quat turn = {1.f, 0.f, 0.f, 0.f}, glm::vec3 scale = {1, 1, 1}) {
    engine::SceneObject& g = pivot(parent, name, at);
    g.transform().set_local_rotation(turn);
    g.transform().set_local_scale(scale);
    auto& r = g.add_component<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = paint;
    return g;
  }

  // An ellipsoid with the given diameters, optionally turned.
  engine::SceneObject& blob(engine::Transform& parent, const char* name,
                            const engine::MaterialRef& paint, glm::vec3 at, glm::vec3 size,
                            glm::quat turn = {1.f, 0.f, 0.f, 0.f}) {
    // A sphere of radius 0.5 is one unit across, so the scale reads directly as the three
    // diameters.
    return shape(parent, name, engine::SphereMesh{.radius = 0.5f}, paint, at, turn, size);
  }

  // A rounded limb from `from` to `to`, `radius` thick.
  engine::SceneObject& limb(engine::Transform& parent, const char* name,
                            const engine::MaterialRef& paint, glm::vec3 from, glm::vec3 to,
                            float radius) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // The height is the span plus one radius at each end, so the rounded caps reach past both
    // points and limbs meeting at a joint overlap: a span of 1 with radius 0.1 gives height 1.2.
    // The capsule is placed by its middle, hence the midpoint.
    return shape(parent, name,
                 engine::CapsuleMesh{.radius = radius,
                                     .height = std::fmax(len + 2.f * radius, 2.f * radius)},
                 paint, 0.5f * (from + to), up_to(d / std::fmax(len, 1e-4f)));
  }

  // A cone from its base at `from` to its tip at `to`.
  engine::SceneObject& spike(engine::Transform& parent, const char* name,
                             const engine::MaterialRef& paint, glm::vec3 from, glm::vec3 to,
                             float radius) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Unlike a limb, a cone is placed by its base, so it goes at `from` itself.
    return shape(parent, name, engine::ConeMesh{.radius = radius, .height = len}, paint, from,
                 up_to(d / std::fmax(len, 1e-4f)));
  }

 private:
  engine::World& world_;
};

struct Rig {
  engine::SceneObject* neck = nullptr;
  // Front left, front right, back left, back right, with left at negative x; knees[i] belongs to
  // hips[i].
  std::array<engine::SceneObject*, 4> hips{};
  std::array<engine::SceneObject*, 4> knees{};
  engine::SceneObject* tail = nullptr;
};

// Positions are relative to the head pivot, which is the middle of the skull, and scale with the
// head size. Features that come in pairs are mirrored by sx, -1 for the left and 1 for the right.
void build_head(Maker& m, engine::Transform& head, Build b, const Breed& breed, const Paints& p,
                const Proportions& pr) {
  const float s = breed.head_size;
  const glm::vec3 skull = b == Build::bear   ? glm::vec3(1.f, 0.9f, 0.95f) * s
                          : b == Build::boar ? glm::vec3(0.8f, 0.85f, 1.1f) * s
                                             : glm::vec3(0.7f, 0.7f, 0.9f) * s;
  m.blob(head, "Skull", p.hide, {0.f, 0.f, 0.f}, skull);
  // The muzzle runs forward from the skull, a little below its middle.
  const float ml = pr.muzzle * s;
  // Starts the muzzle inside the skull so that no gap shows. For a wolf with head size 1 the skull
  // reaches 0.45 forward, while the muzzle, 1.2 long, is centred at 0.27 + 0.6 = 0.87 and so
  // begins well behind that.
  const glm::vec3 muzzle_at{0.f, -0.12f * s, 0.3f * skull.z + 0.5f * ml};
  const glm::vec3 muzzle_size = b == Build::boar   ? glm::vec3(0.5f, 0.5f, 1.f)
                                : b == Build::bear ? glm::vec3(0.55f, 0.5f, 1.f)
                                : b == Build::deer ? glm::vec3(0.45f, 0.45f, 1.f)
                                                   : glm::vec3(0.42f, 0.38f, 1.f);
  m.blob(head, "Muzzle", b == Build::deer ? p.light : p.hide, muzzle_at,
         {muzzle_size.x * s, muzzle_size.y * s, ml * 1.1f});
  const glm::vec3 nose_at = muzzle_at + glm::vec3(0.f, 0.02f * s, 0.5f * ml);
  if (b == Build::boar) {
    // The flat disc of a snout, and tusks curling up from its sides.
    m.shape(head, "Snout", engine::CylinderMesh{.radius = 0.2f * s, .height = 0.06f * s}, p.dark,
            nose_at, engine::math::from_euler(90.f, 0.f, 0.f));
    for (float sx : {-1.f, 1.f}) {
      const glm::vec3 root = nose_at + glm::vec3(sx * 0.2f * s, -0.12f * s, -0.15f * s);
      m.spike(head, "Tusk", p.bone, root, root + glm::vec3(sx * 0.08f * s, 0.32f * s, 0.1f * s),
              0.05f * s);
    }
  } else {
    m.blob(head, "Nose", p.dark, nose_at, glm::vec3(0.22f * s));
  }
  for (float sx : {-1.f, 1.f}) {
    m.blob(head, "Eye", p.dark, {sx * 0.33f * skull.x, 0.15f * s, 0.28f * skull.z},
           glm::vec3(0.1f * s));
    // Just under the skull's surface, so an ear that starts here has its base hidden.
    const glm::vec3 ear_root{sx * 0.3f * skull.x, 0.38f * skull.y, -0.1f * skull.z};
    switch (b) {
      case Build::deer:
        // Large leaf ears held out to the sides.
        m.blob(head, "Ear", p.hide, ear_root + glm::vec3(sx * 0.22f * s, 0.12f * s, 0.f),
               {0.55f * s, 0.08f * s, 0.3f * s}, engine::math::from_euler(0.f, 0.f, sx * 25.f));
        break;
      case Build::wolf:
        m.spike(head, "Ear", p.hide, ear_root, ear_root + glm::vec3(sx * 0.05f * s, 0.42f * s, 0.f),
                0.13f * s);
        break;
      case Build::dog:
        // Ears that fall along the cheeks.
        m.blob(head, "Ear", p.dark, ear_root + glm::vec3(sx * 0.1f * s, -0.2f * s, 0.05f * s),
               {0.1f * s, 0.45f * s, 0.28f * s});
        break;
      case Build::boar:
        m.spike(head, "Ear", p.hide, ear_root,
                ear_root + glm::vec3(sx * 0.12f * s, 0.25f * s, -0.05f * s), 0.1f * s);
        break;
      case Build::bear:
        m.blob(head, "Ear", p.hide, ear_root + glm::vec3(0.f, 0.05f * s, 0.f),
               glm::vec3(0.24f * s));
        break;
    }
  }
  if (b == Build::deer) {
    // Antlers: a beam rising up and back on each side, with two tines.
    for (float sx : {-1.f, 1.f}) {
      // The beam is 1.7 head sizes long and each tine 0.45 of the beam: a head of 0.3 gives 0.51
      // and about 0.23. The beam leans back and the tines forward, so they stand clear of it.
      const glm::vec3 base{sx * 0.18f * s, 0.4f * skull.y, 0.05f * s};
      const glm::vec3 beam = glm::normalize(glm::vec3(sx * 0.5f, 1.f, -0.35f));
      const float len = 1.7f * s;
      const float r = 0.06f * s;
      m.limb(head, "Antler", p.bone, base, base + beam * len, r);
      for (float at : {0.35f, 0.7f}) {
        const glm::vec3 root = base + beam * (at * len);
        m.limb(head, "Tine", p.bone, root,
               root + glm::normalize(glm::vec3(sx * 0.15f, 0.8f, 0.6f)) * (0.45f * len), 0.8f * r);
      }
    }
  }
}

// Shared by the living animal and the carcass, so a change of shape shows in both. Drawn parts are
// only decoration for the caller; what it may turn is the pivots in the returned Rig, which are
// built with no rotation of their own.
Rig build_parts(engine::World& world, engine::Transform& root, const Breed& breed,
                const Paints& p) {
  Maker m(world);
  const Build b = build_of(breed);
  const Proportions pr = proportions(b);
  const float L = breed.body_length, H = breed.body_height, W = breed.body_width;
  // The middle of the trunk: legs of 0.5 under a body 0.4 high put it at 0.7.
  const float body_y = breed.leg_height + 0.5f * H;
  Rig rig;

  // Body.
  switch (b) {
    case Build::boar:
      // Heavy in front: a deep chest and shoulders, a narrower rump, a bristled ridge.
      m.blob(root, "Body", p.hide, {0.f, body_y - 0.05f * H, -0.12f * L},
             {0.85f * W, 0.8f * H, 0.8f * L});
      m.blob(root, "Shoulders", p.hide, {0.f, body_y + 0.05f * H, 0.18f * L},
             {1.05f * W, 1.1f * H, 0.62f * L});
      m.blob(root, "Mane", p.dark, {0.f, body_y + 0.48f * H, 0.12f * L},
             {0.25f * W, 0.3f * H, 0.7f * L});
      break;
    case Build::bear:
      // Massive and round: a barrel, a shoulder hump and a broad rump.
      m.blob(root, "Body", p.hide, {0.f, body_y, 0.f}, {W, H, 0.85f * L});
      m.blob(root, "Hump", p.hide, {0.f, body_y + 0.22f * H, 0.2f * L},
             {0.85f * W, 0.8f * H, 0.45f * L});
      m.blob(root, "Rump", p.hide, {0.f, body_y - 0.02f * H, -0.25f * L},
             {0.95f * W, 0.95f * H, 0.45f * L});
      break;
    case Build::deer:
      m.blob(root, "Body", p.hide, {0.f, body_y, 0.f}, {W, 0.85f * H, 0.9f * L});
      m.blob(root, "Chest", p.hide, {0.f, body_y + 0.02f * H, 0.25f * L},
             {0.95f * W, 0.9f * H, 0.42f * L});
      m.blob(root, "Rump", p.light, {0.f, body_y + 0.05f * H, -0.42f * L},
             {0.6f * W, 0.5f * H, 0.12f * L});
      break;
    case Build::wolf:
    case Build::dog:
      m.blob(root, "Body", p.hide, {0.f, body_y - 0.03f * H, -0.05f * L},
             {0.85f * W, 0.8f * H, 0.85f * L});
      m.blob(root, "Chest", p.hide, {0.f, body_y + 0.03f * H, 0.22f * L},
             {1.05f * W, 1.05f * H, 0.45f * L});
      break;
  }

  // Neck and head: the neck pivot sits at the top of the chest; the head
  // hangs at the neck's far end so a nod carries both.
  const float rise = glm::radians(pr.neck_rise);
  const glm::vec3 dir{0.f, std::sin(rise), std::cos(rise)};
  const float neck_len = pr.neck_length * L;
  engine::SceneObject& neck = m.pivot(root, "Neck", {0.f, body_y + 0.25f * H, 0.38f * L});
  m.limb(neck.transform(), "NeckPart", p.hide, {0.f, 0.f, 0.f}, dir * neck_len, pr.neck_radius * W);
  // The extra quarter of the head size moves the skull forward while its back still covers the end
  // of the neck, as each build's skull reaches at least 0.45 of the head size behind its middle.
  engine::SceneObject& head = m.pivot(
      neck.transform(), "Head", dir * neck_len + glm::vec3(0.f, 0.f, 0.25f * breed.head_size));
  // The head looks level, whatever the neck's rise.
  build_head(m, head.transform(), b, breed, p, pr);
  rig.neck = &neck;

  // Legs: a hip pivot inside the body, an upper leg to a knee pivot, a lower
  // leg and a hoof or paw on the ground.
  const float reach = breed.leg_height + 0.3f * H;  // hip to ground
  const float upper = 0.5f * reach;
  // An absolute height, not a share of the breed's size.
  const float foot = b == Build::bear || b == Build::wolf || b == Build::dog ? 0.09f : 0.06f;
  int i = 0;
  // This nesting sets the leg order in the Rig. AnimalLimbs and the carcass both take indices 0
  // and 1 as the front legs, so swapping the loops would bend the wrong joints.
  for (float sz : {1.f, -1.f})
    for (float sx : {-1.f, 1.f}) {
      const bool rear = sz < 0.f;
      const float x = sx * 0.3f * W;
      const float z = sz * (rear ? 0.32f : 0.3f) * L;
      engine::SceneObject& hip = m.pivot(root, "Hip", {x, breed.leg_height + 0.3f * H, z});
      // A rear knee is set back by the hock share, and the sole below comes forward by the same
      // amount, so the foot still stands straight under the hip.
      const glm::vec3 knee_at{0.f, -upper, rear ? -pr.hock * reach : 0.f};
      if (rear && b != Build::boar)
        m.blob(hip.transform(), "Thigh", p.hide, {0.f, -0.25f * upper, -0.02f * reach},
               {2.4f * pr.thigh * W, 1.1f * upper, 3.f * pr.thigh * W});
      m.limb(hip.transform(), "UpperLeg", p.hide, {0.f, 0.f, 0.f}, knee_at, pr.thigh * W);
      engine::SceneObject& knee = m.pivot(hip.transform(), "Knee", knee_at);
      // The ground under the knee; the limb's rounded end stops on the hoof.
      const glm::vec3 sole{0.f, -(reach - upper), rear ? pr.hock * reach : 0.f};
      // Lifts the end of the limb by the foot's height or the shin's radius, whichever is larger.
      // A bear 0.8 wide has a shin radius of 0.128, more than its 0.09 foot; lifted by the foot
      // alone, the rounded end would sink below the ground.
      const glm::vec3 toe = sole + glm::vec3(0.f, std::fmax(foot, pr.shin * W), 0.f);
      m.limb(knee.transform(), "LowerLeg", p.hide, {0.f, 0.f, 0.f}, toe, pr.shin * W);
      if (b == Build::deer || b == Build::boar)
        m.shape(knee.transform(), "Hoof",
                engine::CylinderMesh{.radius = 1.3f * pr.shin * W, .height = foot}, p.dark,
                sole + glm::vec3(0.f, 0.5f * foot, 0.f));
      else
        m.blob(knee.transform(), "Paw", b == Build::bear ? p.dark : p.hide,
               sole + glm::vec3(0.f, 0.5f * foot, 0.3f * foot),
               {2.6f * pr.shin * W, foot, 3.6f * pr.shin * W});
      rig.hips[static_cast<std::size_t>(i)] = &hip;
      rig.knees[static_cast<std::size_t>(i)] = &knee;
      ++i;
    }

  // Tail.
  engine::SceneObject& tail = m.pivot(root, "Tail", {0.f, body_y + 0.2f * H, -0.45f * L});
  switch (b) {
    // The middle of the tail lies about 36 degrees below level behind the pivot, and the 35 degree
    // turn lays its length along that same line, so its upper end comes close to the pivot.
    case Build::wolf:
      // Long and bushy, carried low.
      m.blob(tail.transform(), "TailPart", p.hide, glm::vec3(0.f, -0.22f, -0.3f) * L,
             {0.45f * W, 0.45f * W, 0.7f * L}, engine::math::from_euler(-35.f, 0.f, 0.f));
      break;
    case Build::dog:
      m.limb(tail.transform(), "TailPart", p.hide, {0.f, 0.f, 0.f},
             glm::vec3(0.f, 0.25f, -0.3f) * L, 0.08f * W);
      break;
    // The deer, boar and bear tails have fixed sizes and do not grow with the breed.
    case Build::deer:
      m.blob(tail.transform(), "TailPart", p.light, {0.f, 0.02f, -0.04f}, {0.1f, 0.16f, 0.08f});
      break;
    case Build::boar:
      m.limb(tail.transform(), "TailPart", p.dark, {0.f, 0.f, 0.f}, {0.f, -0.2f, -0.06f}, 0.02f);
      break;
    case Build::bear:
      m.blob(tail.transform(), "TailPart", p.hide, {0.f, 0.f, -0.02f}, glm::vec3(0.14f));
      break;
  }
  rig.tail = &tail;
  return rig;
}

}  // namespace

// Adds the parts and both motion components to `model` and returns the components. The AnimalLimbs
// gets its joints here but neither animator nor agent; its late_update() does nothing until the
// animator is set. Knees and tail must be in place before its start() runs, since that is when
// their rest rotations are read.
BreedModel build_breed_model(engine::World& world, engine::SceneObject& model, const Breed& breed,
                             const engine::MaterialRef& hide) {
  const Rig rig = build_parts(world, model.transform(), breed, paints(breed, hide));
  auto& pose = model.add_component<AnimalPose>();
  // The neck pivot, not the head's, so that the neck turns along with the head.
  pose.head = rig.neck;
  for (engine::SceneObject* hip : rig.hips) pose.legs.emplace_back(hip);
  auto& gait = model.add_component<AnimalLimbs>();
  for (engine::SceneObject* knee : rig.knees) gait.knees.emplace_back(knee);
  gait.tail = rig.tail;
  gait.walkSpeed = breed.walk_speed;
  gait.runSpeed = breed.run_speed;
  const Build b = build_of(breed);
  // Degrees at full sway, which a walk reaches. A state other than walk, run or attack sways by
  // half, so a standing dog's tail swings 15 degrees each way.
  gait.tailSway = b == Build::dog ? 30.f : b == Build::bear ? 4.f : 12.f;
  return {&pose, &gait};
}

void build_breed_carcass(engine::World& world, engine::SceneObject& carcass, const Breed& breed,
                         const engine::MaterialRef& hide) {
  // The fall turns about the edge of the body's right side, at the ground;
  // the model is shifted so that edge is where the pivot is.
  const float half = 0.5f * breed.body_width;
  engine::SceneObject& fall = world.create_object("Fall", &carcass.transform());
  // The two offsets cancel while the pivot is unturned: for a body 0.6 wide, 0.3 here and -0.3 on
  // the body leave the model centred on the carcass.
  fall.transform().set_local_position({half, 0.f, 0.f});
  engine::SceneObject& body = world.create_object("Body", &fall.transform());
  body.transform().set_local_position({-half, 0.f, 0.f});
  const Rig rig = build_parts(world, body.transform(), breed, paints(breed, hide));
  // Limp: the head drops and the legs stretch out a little.
  rig.neck->transform().set_local_rotation(engine::math::from_euler(25.f, 0.f, 0.f));
  // The first two hips are the front legs, which reach forward; the rear ones stretch back. No
  // AnimalPose or AnimalLimbs is added to a carcass, so neither overwrites these rotations.
  for (std::size_t i = 0; i < rig.hips.size(); ++i)
    rig.hips[i]->transform().set_local_rotation(
        engine::math::from_euler(i < 2 ? -20.f : 20.f, 0.f, 0.f));
  auto& drop = carcass.add_component<DeathFall>();
  // The outer object, so that the whole body turns about the ground edge and not about its own
  // middle.
  drop.pivot = &fall;
}

}  // namespace game
