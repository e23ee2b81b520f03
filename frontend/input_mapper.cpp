/*
 * Turns SDL events into the engine's keys, pointer, named touch buttons and axes, and into a queue
 * of menu steps. A frame runs begin_frame(), then handle() for each event, then end_frame(), which
 * merges the sources and writes the axes. Mouse motion and wheel add up within one frame, while
 * keys and sticks keep their last state, because SDL reports those only when they change. Buttons
 * and keys go to the input at once; menu steps wait until take_nav().
 */
#include "frontend/input_mapper.hpp"

#include <cmath>
#include <string_view>

#include "platform/engine/core/input.hpp"

namespace frontend {
namespace {

// Mouse pixels to look-axis units: one unit turns the view by the mouse-look
// sensitivity, tuned so a 1920-pixel sweep is about a half turn.
constexpr float kMouseLookScale = 0.1f;
// A full stick adds 6 units a frame, as much as 60 pixels of mouse travel at 0.1 each.
constexpr float kPadLookScale = 6.f;  // axis units per frame at full stick
constexpr float kStickDeadZone = 0.2f;

// An unmapped key gives nullopt and sets no engine key, though handle() may still use it for a
// virtual button or movement.
std::optional<engine::Key> map_key(SDL_Keycode k) {
  using engine::Key;
  // Relies on Key holding the letters in one run in alphabetical order, as SDL does: SDLK_c
  // becomes Key::A + 2. The digits below need the same from Num0.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    default:
      return std::nullopt;
  }
}

// Keys that press a touch control's virtual button.
const char* virtual_button(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE:
      return "Jump";
    case SDLK_LSHIFT:
      return "Sprint";
    case SDLK_c:
      return "Crouch";
    case SDLK_z:
      return "Prone";
    case SDLK_q:
      return "Lean Left";
    case SDLK_e:
      return "Lean Right";
    case SDLK_r:
      return "Reload";
    case SDLK_f:
      return "Use";
    case SDLK_v:
      return "Toggle Camera";
    case SDLK_g:
      return "Throw Grenade";
    case SDLK_b:
      return "Melee Attack";
    case SDLK_p:
      return "Pause";
    default:
      return nullptr;
  }
}

// Values past the zone are not rescaled: raw 6553 gives 0, raw 6554 gives about 0.2, so the output
// jumps there.
float dead_zone(Sint16 raw) {
  const float v = static_cast<float>(raw) / 32767.f;
  return std::fabs(v) < kStickDeadZone ? 0.f : v;
}

}  // namespace

// Only the per-frame sums are cleared. Clearing the stick values too would stop a stick held
// still, which sends no new events.
void InputMapper::begin_frame(engine::Input&) {
  look_x_ = look_y_ = scroll_ = 0.f;
}

// The mode is read per event, so a capture or menu change takes effect from the next event handled
// with it.
void InputMapper::handle(const SDL_Event& e, engine::Input& input, Mode mode) {
  auto& touch = input.touch();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool held = e.type == SDL_KEYDOWN;
      const SDL_Keycode k = e.key.keysym.sym;
      // Runs before the repeat check below, which would otherwise stop arrows from repeating.
      // Accept tests for repeats itself, so holding Return presses once.
      if (mode.menu && held) {
        // Navigation repeats while a key is held, as in any menu.
        if (k == SDLK_UP) nav_.push_back(Nav::Up);
        if (k == SDLK_DOWN) nav_.push_back(Nav::Down);
        if (k == SDLK_LEFT) nav_.push_back(Nav::Left);
        if (k == SDLK_RIGHT) nav_.push_back(Nav::Right);
        if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && e.key.repeat == 0)
          nav_.push_back(Nav::Accept);
      }
      // From here on only real presses and releases count. One key may feed several outputs: Space
      // sets both Key::Space and the Jump button.
      if (e.key.repeat != 0) break;
      if (auto key = map_key(k)) input.set_key(*key, held);
      if (const char* name = virtual_button(k)) touch.set_button(name, held);
      if (k == SDLK_w || k == SDLK_UP) up_ = held;
      if (k == SDLK_s || k == SDLK_DOWN) down_ = held;
      if (k == SDLK_a || k == SDLK_LEFT) left_ = held;
      if (k == SDLK_d || k == SDLK_RIGHT) right_ = held;
      // Opposite keys cancel: A and D together give 1 - 1 = 0.
      move_x_keys_ = (right_ ? 1.f : 0.f) - (left_ ? 1.f : 0.f);
      move_y_keys_ = (up_ ? 1.f : 0.f) - (down_ ? 1.f : 0.f);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      input.set_pointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      if (mode.pointer_captured) {
        look_x_ += static_cast<float>(e.motion.xrel) * kMouseLookScale;
        // SDL's y grows downward, so the sign is flipped to make an upward move positive. The
        // pad's y axes are negated for the same reason.
        look_y_ -= static_cast<float>(e.motion.yrel) * kMouseLookScale;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool held = e.type == SDL_MOUSEBUTTONDOWN;
      // The middle button and any extra ones share index 2.
      const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
      input.set_mouse_button(b, held);
      // Fire and aim only while captured; a release always lets them go.
      if (b == 0 && (mode.pointer_captured || (!held && mouse_fire_))) {
        // Remembers that the mouse holds Fire, so the release still gets through after capture has
        // ended and release_mouse() knows what to let go.
        mouse_fire_ = held;
        touch.set_button("Fire", held);
      }
      if (b == 1 && (mode.pointer_captured || (!held && mouse_aim_))) {
        mouse_aim_ = held;
        touch.set_button("Aim", held);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      // Notches add up within the frame: three upward steps give 0.3.
      scroll_ += static_cast<float>(e.wheel.y) * 0.1f;
      break;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          pad_x_ = dead_zone(e.caxis.value);
          // stick_nav() gets both axes although one changed, since it compares them to choose the
          // direction.
          if (mode.menu) stick_nav(pad_x_, pad_y_);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          pad_y_ = -dead_zone(e.caxis.value);
          if (mode.menu) stick_nav(pad_x_, pad_y_);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          pad_look_x_ = dead_zone(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          pad_look_y_ = -dead_zone(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          // Triggers run from 0 to 32767, so this is just under half travel.
          touch.set_button("Fire", e.caxis.value > 16000);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          touch.set_button("Aim", e.caxis.value > 16000);
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool held = e.type == SDL_CONTROLLERBUTTONDOWN;
      // The handled buttons return, so A does not also press Jump nor B Crouch. Others, such as
      // Start, fall through to the game's mapping below.
      if (mode.menu) {
        // In menus: the d-pad moves the focus, A presses, B goes back.
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_UP:
            if (held) nav_.push_back(Nav::Up);
            return;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (held) nav_.push_back(Nav::Down);
            return;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            if (held) nav_.push_back(Nav::Left);
            return;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            if (held) nav_.push_back(Nav::Right);
            return;
          case SDL_CONTROLLER_BUTTON_A:
            if (held) nav_.push_back(Nav::Accept);
            return;
          case SDL_CONTROLLER_BUTTON_B:
            input.set_key(engine::Key::Escape, held);
            return;
          default:
            break;
        }
      }
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          touch.set_button("Jump", held);
          break;
        case SDL_CONTROLLER_BUTTON_B:
          touch.set_button("Crouch", held);
          break;
        case SDL_CONTROLLER_BUTTON_X:
          touch.set_button("Reload", held);
          break;
        case SDL_CONTROLLER_BUTTON_Y:
          touch.set_button("Use", held);
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
          touch.set_button("Sprint", held);
          break;
        case SDL_CONTROLLER_BUTTON_START:
          touch.set_button("Pause", held);
          break;
        case SDL_CONTROLLER_BUTTON_BACK:
          input.set_key(engine::Key::Escape, held);
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          touch.set_button("Lean Left", held);
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
          touch.set_button("Lean Right", held);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

void InputMapper::end_frame(engine::Input& input, glm::vec2 touch_move, glm::vec2 touch_look) {
  auto& touch = input.touch();
  // One source of movement at a time: the pad's stick, else the on-screen
  // pad, else the keys.
  float mx = move_x_keys_, my = move_y_keys_;
  // The pair is replaced as a whole, so a sideways push on the on-screen pad also drops the keys'
  // forward value.
  if (touch_move.x != 0.f || touch_move.y != 0.f) {
    mx = touch_move.x;
    my = touch_move.y;
  }
  // dead_zone() has already turned small readings into exact zeros, so any nonzero value is a real
  // push.
  if (std::fabs(pad_x_) > 0.f || std::fabs(pad_y_) > 0.f) {
    mx = pad_x_;
    my = pad_y_;
  }
  // Written every frame, zeros included, so an axis falls back once its source lets go.
  touch.set_axis("Horizontal", mx);
  touch.set_axis("Vertical", my);
  // Look sums its sources, unlike movement. A 20-pixel mouse move gives 2 and a half-pushed stick
  // 3, so together 5.
  touch.set_axis("Mouse X", look_x_ + touch_look.x + pad_look_x_ * kPadLookScale);
  touch.set_axis("Mouse Y", look_y_ + touch_look.y + pad_look_y_ * kPadLookScale);
  touch.set_axis("Mouse Scroll Wheel", scroll_);
}

// The swap hands over the steps in order and leaves the queue empty, so each is taken once.
// begin_frame() does not clear the queue, so untaken steps carry over.
std::vector<Nav> InputMapper::take_nav() {
  std::vector<Nav> out;
  out.swap(nav_);
  return out;
}

// Lets go only what the mouse pressed; with neither flag set, a Fire or Aim held by a trigger
// stays down.
void InputMapper::release_mouse(engine::Input& input) {
  if (mouse_fire_) input.touch().set_button("Fire", false);
  if (mouse_aim_) input.touch().set_button("Aim", false);
  mouse_fire_ = mouse_aim_ = false;
}

// The left stick steps the menu focus once each time it leaves the dead zone.
void InputMapper::stick_nav(float x, float y) {
  // The step needs half deflection, well past the 0.2 dead zone, and both axes must drop below 0.5
  // before the next one.
  const bool out = std::fabs(x) >= 0.5f || std::fabs(y) >= 0.5f;
  if (out && !stick_nav_held_) {
    // The larger deflection decides: (0.6, 0.3) steps Right. An exact diagonal counts as vertical.
    if (std::fabs(x) > std::fabs(y))
      nav_.push_back(x > 0.f ? Nav::Right : Nav::Left);
    else
      nav_.push_back(y > 0.f ? Nav::Up : Nav::Down);
  }
  stick_nav_held_ = out;
}

}  // namespace frontend
