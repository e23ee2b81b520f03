// The level's screen: panels 0 to 7 of the controller, the kill counter, the
// health bar, the map with its two anchors, the ammunition display and the
// touch controls. Rectangles are fractions of the screen with pixel offsets at
// 1920x1080, origin at the bottom left.

#include <string>

#include "game/common/progress_keys.hpp"
#include "game/level/end_texts.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/hit_feedback.hpp"
#include "game/level/mini_map.hpp"
#include "game/level/touch_button.hpp"
#include "game/level/ui_click.hpp"
#include "game/scenes/level_scene.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/map_display.hpp"
#include "platform/engine/ui/widgets.hpp"
#include "platform/touch/names.hpp"

namespace game::level_parts {
namespace {

using engine::UiRect;

constexpr int kUiLayer = 5;
constexpr glm::vec4 kPanelShade{0.f, 0.f, 0.f, 0.6f};
constexpr glm::vec4 kButtonColor{0.18f, 0.32f, 0.2f, 0.9f};
constexpr glm::vec4 kTouchColor{1.f, 1.f, 1.f, 0.18f};

engine::SceneObject& widget(engine::World& world, engine::Transform& parent, std::string name,
                            UiRect rect, glm::vec4 background = {0.f, 0.f, 0.f, 0.f}) {
  engine::SceneObject& g = world.create_object(std::move(name), &parent);
  g.set_layer(kUiLayer);
  auto& w = g.add_component<engine::Widget>();
  w.rect = rect;
  w.background = background;
  return g;
}

engine::Text& label(engine::SceneObject& g, std::string text, float size = 36.f) {
  auto& t = g.add_component<engine::Text>();
  t.text = std::move(text);
  t.size = size;
  return t;
}

engine::Text& text(engine::World& world, engine::Transform& parent, std::string name, UiRect rect,
                   std::string words, float size = 36.f) {
  return label(widget(world, parent, std::move(name), rect), std::move(words), size);
}

engine::SceneObject& panel(engine::World& world, engine::Transform& canvas, std::string name,
                           bool shaded) {
  engine::SceneObject& g =
      widget(world, canvas, std::move(name), UiRect::fill(), shaded ? kPanelShade : glm::vec4(0.f));
  g.set_active(false);
  return g;
}

engine::SceneObject& button(engine::World& world, engine::Transform& parent, std::string name,
                            UiRect rect, std::string caption, engine::Behaviour& target,
                            std::string operation) {
  engine::SceneObject& g = widget(world, parent, std::move(name), rect, kButtonColor);
  // The menu's click, heard before the operation runs; flat, as UI sound is.
  auto& source = g.add_component<engine::AudioSourceComponent>();
  source.clip = engine::shared_clip(engine::clip_names::kClick);
  source.play_on_awake = false;
  auto& click = g.add_component<UiClick>();
  click.target = &target;
  click.operation = std::move(operation);
  click.click = &source;
  auto& b = g.add_component<engine::Button>();
  b.target = &click;
  b.operation = "Press";
  label(g, std::move(caption), 40.f);
  return g;
}

// A touch control: its press taps one virtual button of the touch input (a
// script's or a pad's accept); the window holds that button down for as long
// as a finger or the mouse stays on it.
engine::SceneObject& touch_control(engine::World& world, engine::Transform& parent,
                                   std::string name, UiRect rect, std::string caption,
                                   std::string_view virtual_button) {
  engine::SceneObject& g = widget(world, parent, std::move(name), rect, kTouchColor);
  auto& tap = g.add_component<TouchButton>();
  tap.button = std::string(virtual_button);
  auto& b = g.add_component<engine::Button>();
  b.target = &tap;
  b.operation = "Press";
  auto& held = g.add_component<engine::TouchControl>();
  held.kind = engine::TouchControl::Kind::HeldButton;
  held.button = std::string(virtual_button);
  label(g, std::move(caption), 30.f);
  return g;
}

// A rectangle of the given size whose centre sits `shift` reference pixels
// from a corner of the screen: the HUD hangs off the corners so that a wider
// or narrower screen only spreads it out.
UiRect from_corner(glm::vec2 corner, glm::vec2 size_px, glm::vec2 shift_px) {
  return UiRect::centred(corner, size_px, shift_px);
}

// The level's goal as the intro states it; the controller reads the same key.
std::string objective(engine::World& world) {
  const std::int64_t goal = static_cast<std::int64_t>(Progress(world.store()).get(Key::Level)) + 1;
  return "Hunt " + std::to_string(goal) + (goal == 1 ? " animal" : " animals") +
         " of this land.\nEvery kill pays " + std::to_string(kCoinsPerKill) + " coins.";
}

// Buttons stacked down the middle of a panel, 125 px apart from just above the
// centre; the fourth row still clears the reward notice and the banner's band.
UiRect stacked(int row) {
  return UiRect::centred({0.5f, 0.5f}, {520.f, 110.f},
                         {0.f, 40.f - 125.f * static_cast<float>(row)});
}

constexpr glm::vec2 kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f};

void build_touch_controls(engine::World& world, engine::Transform& hud) {
  namespace n = touch::names;
  using Kind = engine::TouchControl::Kind;
  // The pads are read by the window as axes; they carry no button. The look
  // area lies under the buttons on the right, which take a touch first.
  engine::SceneObject& pad = widget(
      world, hud, "MovePad", from_corner(kBottomLeft, {320.f, 320.f}, {220.f, 260.f}), kTouchColor);
  pad.add_component<engine::TouchControl>().kind = Kind::MovePad;
  engine::SceneObject& look =
      widget(world, hud, "LookArea", UiRect{{0.45f, 0.f}, {1.f, 0.75f}, {0.f, 0.f}, {0.f, 0.f}});
  look.add_component<engine::TouchControl>().kind = Kind::LookPad;
  // Top right, left of the map: pause, with the camera switch under it. The map
  // is placed in fractions of the screen (see its anchors), so these are too.
  touch_control(world, hud, "PauseButton",
                UiRect::centred({0.73f, 1.f}, {110.f, 110.f}, {0.f, -95.f}), "II", n::pause);
  touch_control(world, hud, "CameraButton",
                UiRect::centred({0.73f, 1.f}, {110.f, 110.f}, {0.f, -225.f}), "Cam",
                n::toggle_camera);
  // Bottom right, under the map and above the ammunition display.
  touch_control(world, hud, "FireButton",
                from_corner(kBottomRight, {200.f, 200.f}, {-150.f, 270.f}), "Fire", n::fire);
  touch_control(world, hud, "AimButton", from_corner(kBottomRight, {140.f, 140.f}, {-340.f, 220.f}),
                "Aim", n::aim);
  touch_control(world, hud, "ReloadButton",
                from_corner(kBottomRight, {120.f, 120.f}, {-340.f, 390.f}), "Reload", n::reload);
  touch_control(world, hud, "JumpButton",
                from_corner(kBottomRight, {120.f, 120.f}, {-100.f, 470.f}), "Jump", n::jump);
  touch_control(world, hud, "CrouchButton",
                from_corner(kBottomRight, {120.f, 120.f}, {-100.f, 620.f}), "Crouch", n::crouch);
}

// Marks a widget and everything under it as decoration that input passes
// through: a finger that starts a look drag on the crosshair still looks.
void pass_input_through(engine::SceneObject& g) {
  if (auto* w = g.get_component<engine::Widget>()) w->takes_input = false;
  for (std::size_t i = 0; i < g.transform().child_count(); ++i)
    pass_input_through(g.transform().child(static_cast<std::ptrdiff_t>(i)).scene_object());
}

// A cross of four short bars round a dot at the screen's centre, and the hit
// marker: four ticks on the diagonals, shown a moment per hit on an animal.
void build_crosshair(engine::World& world, engine::Transform& hud) {
  constexpr glm::vec4 kMark{1.f, 1.f, 1.f, 0.85f};
  engine::SceneObject& cross =
      widget(world, hud, "Crosshair", UiRect::centred({0.5f, 0.5f}, {4.f, 4.f}), kMark);
  const glm::vec2 bars[] = {{0.f, 1.f}, {0.f, -1.f}, {1.f, 0.f}, {-1.f, 0.f}};
  for (glm::vec2 d : bars) {
    const glm::vec2 size = d.x != 0.f ? glm::vec2(18.f, 4.f) : glm::vec2(4.f, 18.f);
    widget(world, cross.transform(), "Bar", UiRect::centred({0.5f, 0.5f}, size, 20.f * d), kMark);
  }
  engine::SceneObject& marker =
      widget(world, hud, "HitMarker", UiRect::centred({0.5f, 0.5f}, {0.f, 0.f}));
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float step : {14.f, 22.f})
        widget(world, marker.transform(), "Tick",
               UiRect::centred({0.5f, 0.5f}, {7.f, 7.f}, {sx * step, sy * step}),
               {1.f, 0.25f, 0.2f, 0.95f});
  marker.set_active(false);
  pass_input_through(cross);
  pass_input_through(marker);
}

// The scope's view: black round a square lens at the centre, with a fine
// cross; under the touch controls, which stay usable through it.
void build_scope_overlay(engine::World& world, engine::Transform& hud) {
  constexpr glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};
  constexpr float kLens = 760.f;  // pixels at 1920x1080
  engine::SceneObject& scope = widget(world, hud, "ScopeOverlay", UiRect::fill());
  const float h = 0.5f * kLens;
  widget(world, scope.transform(), "Left", UiRect{{0.f, 0.f}, {0.5f, 1.f}, {0.f, 0.f}, {-h, 0.f}},
         kBlack);
  widget(world, scope.transform(), "Right", UiRect{{0.5f, 0.f}, {1.f, 1.f}, {h, 0.f}, {0.f, 0.f}},
         kBlack);
  widget(world, scope.transform(), "Top", UiRect{{0.5f, 0.5f}, {0.5f, 1.f}, {-h, h}, {h, 0.f}},
         kBlack);
  widget(world, scope.transform(), "Bottom", UiRect{{0.5f, 0.f}, {0.5f, 0.5f}, {-h, 0.f}, {h, -h}},
         kBlack);
  widget(world, scope.transform(), "CrossH", UiRect::centred({0.5f, 0.5f}, {kLens, 3.f}), kBlack);
  widget(world, scope.transform(), "CrossV", UiRect::centred({0.5f, 0.5f}, {3.f, kLens}), kBlack);
  scope.set_active(false);
  pass_input_through(scope);
}

}  // namespace

void build_ui(engine::World& world, GameController& gc) {
  engine::SceneObject& canvas = world.create_object("Canvas");
  canvas.set_layer(kUiLayer);
  engine::Transform& c = canvas.transform();

  // 0: intro, with the objective and the start button that timezero shows.
  engine::SceneObject& intro = panel(world, c, "IntroPanel", true);
  gc.ObjectiveText = &text(world, intro.transform(), "ObjectiveText",
                           UiRect::centred({0.5f, 0.65f}, {1400.f, 260.f}), objective(world), 48.f);
  engine::SceneObject& start =
      button(world, intro.transform(), "Startbtn", stacked(1), "Start", gc, "StartGame");
  start.set_active(false);
  gc.Startbtn = &start;

  // 1: play HUD with the touch controls and the pickup prompt.
  engine::SceneObject& hud = panel(world, c, "PlayHud", false);
  build_scope_overlay(world, hud.transform());
  build_touch_controls(world, hud.transform());
  build_crosshair(world, hud.transform());
  engine::SceneObject& pickup = touch_control(
      world, hud.transform(), "Pickupbutton",
      from_corner(kBottomRight, {160.f, 120.f}, {-560.f, 300.f}), "Pick up", touch::names::use);
  pickup.set_active(false);
  gc.Pickupbutton = &pickup;

  // 2: pause.
  engine::SceneObject& pause = panel(world, c, "PausePanel", true);
  text(world, pause.transform(), "PauseTitle", UiRect::centred({0.5f, 0.78f}, {600.f, 120.f}),
       "Paused", 72.f);
  button(world, pause.transform(), "ResumeButton", stacked(0), "Resume", gc, "Resume");
  button(world, pause.transform(), "RestartButton", stacked(1), "Restart", gc, "Restart");
  button(world, pause.transform(), "MenuButton", stacked(2), "Main Menu", gc, "MainMenu");

  // 3: level failed; 4: level complete. Each holds its end text.
  engine::SceneObject& failed = panel(world, c, "LevelFailedPanel", true);
  text(world, failed.transform(), "FailedTitle", UiRect::centred({0.5f, 0.85f}, {900.f, 120.f}),
       "Level Failed", 72.f);
  engine::Text& failed_text = text(world, failed.transform(), "FailedText",
                                   UiRect::centred({0.5f, 0.6f}, {1100.f, 300.f}), "", 40.f);
  button(world, failed.transform(), "RestartButton", stacked(2), "Restart", gc, "Restart");
  button(world, failed.transform(), "MenuButton", stacked(3), "Main Menu", gc, "MainMenu");

  engine::SceneObject& complete = panel(world, c, "LevelCompletePanel", true);
  text(world, complete.transform(), "CompleteTitle", UiRect::centred({0.5f, 0.85f}, {900.f, 120.f}),
       "Level Complete", 72.f);
  engine::Text& complete_text = text(world, complete.transform(), "CompleteText",
                                     UiRect::centred({0.5f, 0.6f}, {1100.f, 300.f}), "", 40.f);
  button(world, complete.transform(), "NextButton", stacked(2), "Next Level", gc, "Next");
  button(world, complete.transform(), "MenuButton", stacked(3), "Main Menu", gc, "MainMenu");
  gc.GameOverText = {&complete_text, &failed_text};

  // 5: the save-life offer, with the note shown when the video fails.
  engine::SceneObject& save = panel(world, c, "SaveLifePanel", true);
  text(world, save.transform(), "SaveLifeTitle", UiRect::centred({0.5f, 0.78f}, {1300.f, 160.f}),
       "You are down.\nWatch a video to carry on with your kills?", 52.f);
  button(world, save.transform(), "WatchVideoButton", stacked(0), "Watch Video", gc, "WatchVideo");
  button(world, save.transform(), "SkipVideoButton", stacked(1), "No Thanks", gc, "SkipVideo");
  engine::Text& error =
      text(world, save.transform(), "videoerror", UiRect::centred({0.5f, 0.2f}, {1200.f, 90.f}),
           "The video could not be played. Try again or skip.", 36.f);
  error.color = {1.f, 0.45f, 0.4f, 1.f};
  error.scene_object().set_active(false);
  gc.videoerror = &error.scene_object();

  // 6: loading, the only panel up when the scene starts.
  engine::SceneObject& loading = panel(world, c, "LoadingPanel", true);
  loading.get_component<engine::Widget>()->background = {0.05f, 0.07f, 0.05f, 1.f};
  text(world, loading.transform(), "LoadingText", UiRect::centred({0.5f, 0.5f}, {900.f, 120.f}),
       "Loading...", 64.f);
  loading.set_active(true);

  // 7: play overlay: kill counter and health, kept up through a pause.
  engine::SceneObject& overlay = panel(world, c, "PlayOverlay", false);
  gc.Enemytextfield = &text(world, overlay.transform(), "Enemytextfield",
                            UiRect::centred({0.5f, 1.f}, {400.f, 80.f}, {0.f, -60.f}), "", 48.f);
  engine::SceneObject& health = widget(world, overlay.transform(), "PlayerHealth",
                                       from_corner({0.f, 1.f}, {440.f, 36.f}, {260.f, -60.f}));
  auto& bar = health.add_component<engine::Slider>();
  bar.set_value(1.f);
  gc.PlayerHealth = &bar;
  // Struck: a red flash over the view and a hint on a ring round the centre
  // towards the attacker. Both under the counter and the health bar.
  engine::SceneObject& flash =
      widget(world, overlay.transform(), "DamageFlash", UiRect::fill(), {0.75f, 0.05f, 0.02f, 0.f});
  flash.set_active(false);
  engine::SceneObject& hint =
      widget(world, overlay.transform(), "StrikeHint",
             UiRect::centred({0.5f, 0.5f}, {46.f, 46.f}, {0.f, 230.f}), {0.9f, 0.1f, 0.05f, 0.85f});
  hint.set_active(false);
  // Both are drawn over the view only: touches and clicks pass through them.
  pass_input_through(flash);
  pass_input_through(hint);
  auto& feedback = overlay.add_component<HitFeedback>();
  feedback.HitMarker = world.find_any("HitMarker");
  feedback.DamageFlash = &flash;
  feedback.StrikeHint = &hint;
  feedback.KillText = gc.Enemytextfield;

  gc.Panels = {&intro, &hud, &pause, &failed, &complete, &save, &loading, &overlay};

  // The map and its two anchors, in reference pixels: top right while playing,
  // and while paused beside the pause panel's buttons, to their right, where it
  // covers none of them on any screen from 4:3 to 19.5:9 (its MiniMap keeps the
  // widget centred on whichever anchor the controller moved it to).
  engine::SceneObject& play_anchor = world.create_object("Mapmovepos", &c);
  play_anchor.transform().set_position({1690.f, 890.f, 0.f});
  engine::SceneObject& pause_anchor = world.create_object("Mapmovepos1", &c);
  pause_anchor.transform().set_position({1574.f, 540.f, 0.f});
  engine::SceneObject& map =
      widget(world, c, "Map", UiRect::centred({1690.f / 1920.f, 890.f / 1080.f}, {300.f, 300.f}),
             {0.1f, 0.15f, 0.1f, 0.7f});
  map.add_component<engine::Image>().sprite = "map";
  map.add_component<engine::MapDisplay>();
  map.add_component<MiniMap>();
  map.transform().set_position(play_anchor.transform().position());
  map.set_active(false);
  gc.Map = &map;
  gc.Mapmovepos = &play_anchor;
  gc.Mapmovepos1 = &pause_anchor;

  // Ammunition display, up only while the level is played.
  engine::SceneObject& ammo = widget(
      world, c, "Ammoobj", from_corner(kBottomRight, {300.f, 80.f}, {-190.f, 70.f}), kPanelShade);
  gc.Ammotextfield = &text(world, ammo.transform(), "Ammotextfield",
                           from_corner(kBottomRight, {300.f, 80.f}, {-190.f, 70.f}), "", 40.f);
  ammo.set_active(false);
  gc.Ammoobj = &ammo;
}

}  // namespace game::level_parts
