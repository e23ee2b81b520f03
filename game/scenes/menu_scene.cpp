#include "game/scenes/menu_scene.hpp"

#include <glm/gtc/quaternion.hpp>

#include "game/menu/menu_canvas.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/weapon_showcase.hpp"
#include "game/scenes/menu_ads.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {

namespace {

void camera_and_light(engine::World& world) {
  engine::SceneObject& cam = world.create_object("Main Camera");
  cam.set_tag("MainCamera");
  // 2.2 m in front of the showcase, slightly above it, so a 1.3 m model fills the middle
  // third of a landscape screen.
  cam.transform().set_position({0.f, 1.3f, -2.2f});
  cam.transform().look_at({0.f, 1.1f, 0.f});
  cam.add_component<engine::AudioListenerComponent>();
  auto& camera = cam.add_component<engine::Camera>();
  camera.main = true;
  camera.field_of_view = 50.f;
  camera.near_plane = 0.1f;
  camera.far_plane = 100.f;

  engine::SceneObject& sun = world.create_object("Directional Light");
  sun.transform().set_euler_angles({50.f, -30.f, 0.f});
  auto& light = sun.add_component<engine::Light>();
  light.intensity = 1.1f;

  engine::SceneObject& floor = world.create_object("Floor");
  auto& r = floor.add_component<engine::MeshRenderer>();
  r.mesh = engine::PlaneMesh{12.f, 12.f};
  r.material = engine::make_material("Floor", {0.16f, 0.22f, 0.14f, 1.f});
}

// Active exactly while their switch is on; start-up applies the stored switches. Both are
// flat (2D) sources: the menu has no place to hear them from.
void sound_objects(engine::World& world, MenuManager& menu) {
  // Generated once per run: every visit of the menu plays the same samples.
  static const engine::ClipRef click = engine::generate_clip(engine::clip_names::kClick);
  static const engine::ClipRef music = engine::generate_clip(engine::clip_names::kMenuMusic);

  engine::SceneObject& sound = world.create_object("Soundobj");
  auto& clicker = sound.add_component<engine::AudioSourceComponent>();
  clicker.clip = click;
  clicker.play_on_awake = false;  // a click plays only when a button asks for it
  menu.Soundobj = &sound;

  engine::SceneObject& music_object = world.create_object("Musicobj");
  auto& player = music_object.add_component<engine::AudioSourceComponent>();
  player.clip = music;
  player.loop = true;
  player.play_on_awake = true;  // plays whenever music is switched on
  player.volume = 0.6f;         // under the clicks
  menu.Musicobj = &music_object;
}

}  // namespace

void build_menu_scene(engine::World& world) {
  camera_and_light(world);

  // Behaviours update in creation order. The ad network's host delivers the events that
  // write "reward", so it comes first (a no-op when the program installed it already); the
  // controller, whose waiting claim must take an outcome before the reward notice does,
  // comes before the rest of the ads.
  adsdk::AdNetworkHost::ensure(world);
  engine::SceneObject& root = world.create_object("MenuManager");
  MenuManager& menu = root.add_component<MenuManager>();

  build_menu_canvas(world, menu);
  build_weapon_showcase(world, menu);

  sound_objects(world, menu);

  add_menu_ads(world);
}

}  // namespace game
