// How keyboard, mouse and gamepad events become the game's input: in play the captured mouse
// looks, fires and aims and the pad's buttons do what the controls say; in menus the arrows,
// the d-pad and the left stick step a focus, Return and the pad's A accept, B goes back.

#include <gtest/gtest.h>

#include <vector>

#include "frontend/input_mapper.hpp"
#include "platform/engine/core/input.hpp"

namespace {

using frontend::InputMapper;
using frontend::Nav;

SDL_Event pad_button(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}
SDL_Event pad_axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}
SDL_Event mouse_button(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  return e;
}
SDL_Event mouse_motion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}
SDL_Event key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}

struct Feed {
  engine::Input input;
  InputMapper mapper;
  // One frame: these events, then the frame's sample.
  void frame(const std::vector<SDL_Event>& events, InputMapper::Mode mode) {
    mapper.begin_frame(input);
    for (const SDL_Event& e : events) mapper.handle(e, input, mode);
    mapper.end_frame(input, {0.f, 0.f}, {0.f, 0.f});
    input.begin_frame();
  }
  bool held(std::string_view button) const { return input.touch().button(button); }
  float axis(std::string_view name) const { return input.touch().axis(name); }
};

constexpr InputMapper::Mode kPlay{.pointer_captured = true, .menu = false};
constexpr InputMapper::Mode kFreed{.pointer_captured = false, .menu = false};
constexpr InputMapper::Mode kMenu{.pointer_captured = false, .menu = true};

TEST(InputMapper, InPlayTheCapturedMouseLooksFiresAndAims) {
  Feed f;
  f.frame({mouse_motion(30, -10), mouse_button(SDL_BUTTON_LEFT, true),
           mouse_button(SDL_BUTTON_RIGHT, true)},
          kPlay);
  EXPECT_NEAR(f.axis("Mouse X"), 3.f, 1e-4f);
  EXPECT_NEAR(f.axis("Mouse Y"), 1.f, 1e-4f) << "up the screen looks up";
  EXPECT_TRUE(f.held("Fire"));
  EXPECT_TRUE(f.held("Aim"));
  // Freed (Escape): motion no longer looks, but letting go still releases fire and aim.
  f.frame({mouse_motion(30, 0), mouse_button(SDL_BUTTON_LEFT, false)}, kFreed);
  EXPECT_EQ(f.axis("Mouse X"), 0.f);
  EXPECT_FALSE(f.held("Fire"));
  f.mapper.release_mouse(f.input);
  f.frame({}, kFreed);
  EXPECT_FALSE(f.held("Aim"));
  // A free pointer's click is the pointer router's; it fires nothing.
  f.frame({mouse_button(SDL_BUTTON_LEFT, true)}, kFreed);
  EXPECT_FALSE(f.held("Fire"));
  EXPECT_TRUE(f.input.mouse_button(0)) << "the raw button is still seen";
}

TEST(InputMapper, InPlayThePadsSticksTriggersAndButtonsDriveTheControls) {
  Feed f;
  f.frame({pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32767),
           pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384),
           pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
           pad_button(SDL_CONTROLLER_BUTTON_A, true), pad_button(SDL_CONTROLLER_BUTTON_X, true)},
          kPlay);
  EXPECT_NEAR(f.axis("Horizontal"), 1.f, 1e-4f);
  EXPECT_NEAR(f.axis("Vertical"), 1.f, 1e-4f) << "stick up walks forward";
  EXPECT_GT(f.axis("Mouse X"), 0.f);
  EXPECT_TRUE(f.held("Fire"));
  EXPECT_TRUE(f.held("Jump"));
  EXPECT_TRUE(f.held("Reload"));
  // Inside the dead zone the stick is at rest; the trigger lets go below half way.
  f.frame({pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
           pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000)},
          kPlay);
  EXPECT_EQ(f.axis("Horizontal"), 0.f);
  EXPECT_FALSE(f.held("Fire"));
  EXPECT_TRUE(f.mapper.take_nav().empty()) << "play steps no menu focus";
}

TEST(InputMapper, InMenusArrowsPadAndStickStepTheFocusAndAcceptOrGoBack) {
  Feed f;
  f.frame({key(SDLK_DOWN, true), key(SDLK_DOWN, false), key(SDLK_RETURN, true),
           pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
           pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
           pad_button(SDL_CONTROLLER_BUTTON_A, true)},
          kMenu);
  EXPECT_EQ(f.mapper.take_nav(),
            (std::vector<Nav>{Nav::Down, Nav::Accept, Nav::Left, Nav::Accept}));
  EXPECT_FALSE(f.held("Jump")) << "A accepts in menus, it does not jump";
  // The stick steps once each time it leaves the dead zone, not every frame it is held.
  f.frame(
      {pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -31000)},
      kMenu);
  f.frame({pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0), pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)},
          kMenu);
  EXPECT_EQ(f.mapper.take_nav(), (std::vector<Nav>{Nav::Up, Nav::Right}));
  // B is the back key.
  f.frame({pad_button(SDL_CONTROLLER_BUTTON_B, true)}, kMenu);
  EXPECT_TRUE(f.input.key_down(engine::Key::Escape));
  EXPECT_FALSE(f.held("Crouch"));
}

}  // namespace
