// The camera's side of the level: the visible hunter for the view from
// behind, one dark place in each environment, photo mode from the pause
// panel, and the intro's hint that follows how the phone is held.

#include <array>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "game/camera/atmo_xfade.hpp"
#include "game/camera/gravity_controller.hpp"
#include "game/camera/move_camera.hpp"
#include "game/camera/orientation_checker.hpp"
#include "game/camera/photo_mode.hpp"
#include "game/content/environments.hpp"
#include "game/level/game_controller.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/ui/widgets.hpp"
#include "platform/kit/view/body_model.hpp"

namespace game::level_parts {
namespace {

using engine::UiRect;

// Adds camera-related parts to a level whose player, environments and panels are already built.
// build_camera_parts takes the rig from the front of the controller's player list and gives it a
// visible body, a gravity component and photo mode; it then plants a dark zone under the
// environment roots and hangs a hint on the intro panel. Meshes go through part(), interface
// pieces through widget(), caption() and button(). Panels are found by name while building, so
// they must exist beforehand; where one is missing, the piece that needs it is skipped without an
// error.
constexpr int kUiLayer = 5;
constexpr glm::vec4 kButtonColor{0.18f, 0.32f, 0.2f, 0.9f};

// Where each environment's dark place lies: north of the placement at
// (60, -60), off the diagonals that lead to the middle. Its trunks are solid
// and on the wall test's layer, so the view from behind keeps in front of
// them; the gaps between them are wide enough to walk through.
constexpr glm::vec2 kDarkZoneCentre{60.f, -30.f};
// Around the centre (60, -30) this gives x from 52 to 68 and z from -38 to -22. The tree rings
// scale with it too, so changing it also changes the gaps between trunks and how the crowns meet.
constexpr float kDarkZoneHalf = 8.f;  // metres, half the volume's width and depth
// Picked by environment index modulo 3, so a fourth environment would reuse the first name.
constexpr std::array<const char*, 3> kDarkZoneNames{"Dark Grove", "Shadowed Gully",
                                                    "Thorn Thicket"};

// Scale darkens red, green and blue but leaves alpha at 1, so a dark colour is dimmer, not more
// transparent.
glm::vec4 rgba(Rgb c, float scale = 1.f) {
  return {c.r * scale, c.g * scale, c.b * scale, 1.f};
}

// The position is relative to the parent, so a figure or tree built from parts moves as one. The
// material is passed as a reference to share: both legs use the same one.
engine::SceneObject& part(engine::World& world, engine::Transform& parent, std::string name,
                          engine::Mesh mesh, const engine::MaterialRef& material, glm::vec3 at) {
  engine::SceneObject& g = world.create_object(std::move(name), &parent);
  g.transform().set_local_position(at);
  auto& r = g.add_component<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = material;
  return g;
}

// A figure in hunting colours, feet at its origin, facing +Z; its parts are
// the body model's children, which it shows only in third person.
void build_hunter(engine::World& world, engine::SceneObject& player) {
  // A child of the rig, so the figure walks and turns with the player without any code to follow
  // it.
  engine::SceneObject& hunter = world.create_object("Hunter", &player.transform());
  auto coat = engine::make_material("Hunter coat", {0.85f, 0.42f, 0.1f, 1.f});
  auto trousers = engine::make_material("Hunter trousers", {0.25f, 0.28f, 0.18f, 1.f});
  auto skin = engine::make_material("Hunter skin", {0.85f, 0.66f, 0.5f, 1.f});
  auto hat = engine::make_material("Hunter hat", {0.3f, 0.22f, 0.12f, 1.f});
  engine::Transform& t = hunter.transform();
  // Positions give a part's middle: a leg 0.85 high centred at 0.43 runs from about 0.005 to
  // 0.855, which puts the feet at the rig's origin.
  for (float side : {-0.12f, 0.12f})
    part(world, t, "Leg", engine::CylinderMesh{.radius = 0.08f, .height = 0.85f}, trousers,
         {side, 0.43f, 0.f});
  part(world, t, "Torso", engine::CapsuleMesh{.radius = 0.22f, .height = 0.75f}, coat,
       {0.f, 1.2f, 0.f});
  for (float side : {-0.3f, 0.3f})
    part(world, t, "Arm", engine::CapsuleMesh{.radius = 0.07f, .height = 0.6f}, coat,
         {side, 1.2f, 0.05f});
  part(world, t, "Head", engine::SphereMesh{.radius = 0.13f}, skin, {0.f, 1.68f, 0.f});
  // The brim spans 1.77 to 1.83 and so closes over the top of the head, which ends at 1.68 + 0.13
  // = 1.81.
  part(world, t, "Hat", engine::CylinderMesh{.radius = 0.18f, .height = 0.06f}, hat,
       {0.f, 1.8f, 0.f});
  hunter.add_component<kit::BodyModel>();
}

void build_dark_zones(engine::World& world, GameController& controller, const Ground& ground) {
  // One index must mean the same environment in the table, the controller's lists and the terrain
  // fields; build_environments appends them in table order. An entry lacking its root, field or
  // sky gets no zone, and the others keep their index.
  for (std::size_t i = 0; i < kEnvironments.size() && i < controller.Environments.size(); ++i) {
    engine::SceneObject* root = controller.Environments[i].get();
    if (root == nullptr || i >= ground.fields.size() || i >= controller.EnvironmentSkybox.size())
      continue;
    const Environment& env = kEnvironments[i];
    const float ground_y = ground.fields[i]->height_at(kDarkZoneCentre.x, kDarkZoneCentre.y);
    engine::SceneObject& zone =
        world.create_object(kDarkZoneNames[i % kDarkZoneNames.size()], &root->transform());
    // With a half height of 6 and a middle 3 above the ground, the box reaches from 3 m below to 9
    // m above the centre's ground, so slopes inside the zone stay covered.
    zone.transform().set_position({kDarkZoneCentre.x, ground_y + 3.f, kDarkZoneCentre.y});
    auto& volume = zone.add_component<engine::Collider>();
    volume.shape = engine::BoxShape{{kDarkZoneHalf, 6.f, kDarkZoneHalf}};
    // A trigger reports who enters without blocking them; the trunks below are what is solid here.
    volume.is_trigger = true;
    volume.is_static = true;

    auto& fade = zone.add_component<AtmoXfade>();
    fade.skyMat = controller.EnvironmentSkybox[i];
    // The bright values are the environment's own: this is the tint build_environments puts on the
    // sky, and the sun and fog below follow suit. The bright end therefore matches the look
    // outside the zone.
    fade.skyBright = rgba(env.sky_tint);
    fade.skyDark = rgba(env.sky_tint, 0.2f);
    // Looks only at the root's direct children and takes the first light. The sun must stay
    // directly under the root, or dirLight is left unset.
    for (std::size_t c = 0; c < root->transform().child_count(); ++c) {
      engine::SceneObject& child =
          root->transform().child(static_cast<std::ptrdiff_t>(c)).scene_object();
      if (auto* sun = child.get_component<engine::Light>()) {
        fade.dirLight = sun;
        break;
      }
    }
    fade.lightBright = rgba(env.sun_color);
    fade.lightDark = rgba(env.sun_color, 0.35f);
    fade.maxLightIntensity = env.sun_intensity;
    fade.minLightIntensity = 0.25f * env.sun_intensity;
    fade.useRenderFog = env.fog;
    fade.fogBright = rgba(env.fog_color);
    fade.fogDark = rgba(env.fog_color, 0.25f);
    fade.minFog = env.fog_density;
    // The floor of 0.03 keeps the zone foggy even where the air is thin: a density of 0.004 would
    // give only 0.01 and is raised to 0.03, while 0.02 gives 0.05.
    fade.maxFog = std::max(0.03f, 2.5f * env.fog_density);

    // The trees that make it dark: a close ring, crowns touching.
    auto crown =
        engine::make_material(std::string(zone.name()) + " crown", {0.05f, 0.16f, 0.08f, 1.f});
    auto bark =
        engine::make_material(std::string(zone.name()) + " bark", {0.2f, 0.14f, 0.09f, 1.f});
    constexpr int kTrees = 12;
    for (int k = 0; k < kTrees; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kTrees;
      // Even trees stand 6.4 m out, odd ones 3.6 m, six in each ring and all inside the volume.
      // Neighbours in the outer ring are 6.4 m apart, exactly two crown radii of 3.2, so their
      // crowns just touch.
      const float r = kDarkZoneHalf * (k % 2 == 0 ? 0.8f : 0.45f);
      const float x = kDarkZoneCentre.x + r * std::cos(a), z = kDarkZoneCentre.y + r * std::sin(a);
      engine::SceneObject& tree = world.create_object("Grove Tree", &root->transform());
      tree.transform().set_position({x, ground.fields[i]->height_at(x, z), z});
      part(world, tree.transform(), "Trunk", engine::CylinderMesh{.radius = 0.25f, .height = 5.f},
           bark, {0.f, 2.5f, 0.f});
      // The collider sits on the tree object, whose origin is at the ground, so its centre is
      // raised by half the height to coincide with the drawn trunk.
      auto& solid = tree.add_component<engine::Collider>();
      solid.shape = engine::CylinderShape{.radius = 0.25f, .height = 5.f};
      solid.center = {0.f, 2.5f, 0.f};
      solid.is_static = true;
      // Cuts the trunk out of the navigation mesh, so animals plan their way around it.
      solid.nav_role = engine::NavRole::carve;
      // The cone spans 3.5 to 12.5 m: it overlaps the trunk's top at 5 m and leaves head room
      // below. It has no collider.
      part(world, tree.transform(), "Crown", engine::ConeMesh{.radius = 3.2f, .height = 9.f}, crown,
           {0.f, 8.f, 0.f});
    }
  }
}

// Without a background argument the widget is fully transparent, which suits panels and captions
// that only hold other things.
engine::SceneObject& widget(engine::World& world, engine::Transform& parent, std::string name,
                            UiRect rect, glm::vec4 background = glm::vec4(0.f)) {
  engine::SceneObject& g = world.create_object(std::move(name), &parent);
  g.set_layer(kUiLayer);
  auto& w = g.add_component<engine::Widget>();
  w.rect = rect;
  w.background = background;
  return g;
}

engine::Text& caption(engine::SceneObject& g, std::string words, float size) {
  auto& t = g.add_component<engine::Text>();
  t.text = std::move(words);
  t.size = size;
  return t;
}

// The operation is plain text naming what the target should do, so the compiler will not notice if
// it and the target's code drift apart.
engine::SceneObject& button(engine::World& world, engine::Transform& parent, std::string name,
                            UiRect rect, std::string words, engine::Behaviour& target,
                            std::string operation) {
  engine::SceneObject& g = widget(world, parent, std::move(name), rect, kButtonColor);
  auto& b = g.add_component<engine::Button>();
  b.target = &target;
  b.operation = std::move(operation);
  caption(g, std::move(words), 40.f);
  return g;
}

void build_photo_mode(engine::World& world, engine::SceneObject& player) {
  engine::SceneObject* pause = world.find_any("PausePanel");
  engine::Camera* eye = player.get_component_in_children<engine::Camera>(true);
  // Leaves before anything is created: photo mode needs the panel to be entered from and the
  // player's camera to return to.
  if (pause == nullptr || eye == nullptr) return;
  engine::Transform* canvas = pause->transform().parent();

  engine::SceneObject& photo = world.create_object("Photo Camera");
  // Switched off before the camera component is added, so a second camera does not start beside
  // the player's.
  photo.set_active(false);
  photo.add_component<engine::Camera>();
  photo.add_component<MoveCamera>();

  // PhotoMode lives on its own active object, not on the photo camera, which starts inactive.
  engine::SceneObject& holder = world.create_object("PhotoMode");
  auto& mode = holder.add_component<PhotoMode>();
  mode.photoCamera = &photo;
  mode.playerCamera = eye;
  mode.pausePanel = pause;

  // Under the pause panel's buttons (Resume, Restart, Main Menu), as their
  // fourth row: above the reward notice and the banner's band.
  button(world, pause->transform(), "PhotoButton",
         UiRect::centred({0.5f, 0.5f}, {520.f, 110.f}, {0.f, -335.f}), "Photo", mode, "Enter");
  // The photo panel is a sibling of the pause panel, not its child, so hiding the pause panel does
  // not hide the Back button with it. If the pause panel has no parent, photoPanel stays unset.
  if (canvas != nullptr) {
    engine::SceneObject& panel = widget(world, *canvas, "PhotoPanel", UiRect::fill());
    panel.set_active(false);
    button(world, panel.transform(), "PhotoBackButton",
           UiRect::centred({0.1f, 0.9f}, {260.f, 100.f}), "Back", mode, "Leave");
    caption(widget(world, panel.transform(), "PhotoHint",
                   UiRect::centred({0.5f, 0.92f}, {1200.f, 60.f})),
            "Drag: left turns, right pans, middle moves in and out", 32.f);
    mode.photoPanel = &panel;
  }
}

void build_orientation_hint(engine::World& world) {
  engine::SceneObject* intro = world.find_any("IntroPanel");
  if (intro == nullptr) return;
  engine::SceneObject& hint = widget(world, intro->transform(), "OrientationHint",
                                     UiRect::centred({0.5f, 0.2f}, {1400.f, 80.f}));
  // Both hints share one rectangle and start hidden, as showing them together would draw one text
  // over the other.
  engine::SceneObject& tall = widget(world, hint.transform(), "PortraitHint",
                                     UiRect::centred({0.5f, 0.2f}, {1400.f, 80.f}));
  caption(tall, "Turn the phone sideways for a wider view", 36.f);
  tall.set_active(false);
  engine::SceneObject& wide = widget(world, hint.transform(), "LandscapeHint",
                                     UiRect::centred({0.5f, 0.2f}, {1400.f, 80.f}));
  caption(wide, "Cam switches to the view from behind", 36.f);
  wide.set_active(false);
  // The checker is handed no references here, so keep the hints' names and child order in step
  // with its code.
  hint.add_component<OrientationChecker>();
}

}  // namespace

// Runs after the environments and the player are built, since it reads the lists they fill. Only
// the front entry of playerpos is the rig; the later ones are bare spots. Without a player the
// zones and the hint are still built.
void build_camera_parts(engine::World& world, GameController& controller, const Ground& ground) {
  engine::SceneObject* player =
      controller.playerpos.empty() ? nullptr : controller.playerpos.front().get();
  if (player != nullptr) {
    build_hunter(world, *player);
    player->add_component<GravityController>();
    build_photo_mode(world, *player);
  }
  build_dark_zones(world, controller, ground);
  build_orientation_hint(world);
}

}  // namespace game::level_parts
