#include "frontend/input_mapper.hpp"

#include <cmath>
#include <string_view>

#include "platform/engine/core/input.hpp"

namespace frontend {
namespace {

// Mouse pixels to look-axis units: one unit turns the view by the mouse-look
// sensitivity, tuned so a 1920-pixel sweep is about a half turn.
constexpr float kMouseLookScale = 0.1f;
constexpr float kPadLookScale = 6.f;  // axis units per frame at full stick
constexpr float kStickDeadZone = 0.2f;

std::optional<engine::Key> map_key(SDL_Keycode k) {
  using engine::Key;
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

float dead_zone(Sint16 raw) {
  const float v = static_cast<float>(raw) / 32767.f;
  return std::fabs(v) < kStickDeadZone ? 0.f : v;
}

}  // namespace

void InputMapper::begin_frame(engine::Input&) {
  look_x_ = look_y_ = scroll_ = 0.f;
}

void InputMapper::handle(const SDL_Event& e, engine::Input& input, bool ui_captures_mouse) {
  auto& touch = input.touch();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat != 0) break;
      const bool held = e.type == SDL_KEYDOWN;
      const SDL_Keycode k = e.key.keysym.sym;
      if (auto key = map_key(k)) input.set_key(*key, held);
      if (const char* name = virtual_button(k)) touch.set_button(name, held);
      if (k == SDLK_w || k == SDLK_UP) up_ = held;
      if (k == SDLK_s || k == SDLK_DOWN) down_ = held;
      if (k == SDLK_a || k == SDLK_LEFT) left_ = held;
      if (k == SDLK_d || k == SDLK_RIGHT) right_ = held;
      move_x_keys_ = (right_ ? 1.f : 0.f) - (left_ ? 1.f : 0.f);
      move_y_keys_ = (up_ ? 1.f : 0.f) - (down_ ? 1.f : 0.f);
      break;
    }
    case SDL_MOUSEMOTION:
      input.set_pointer({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      if (!ui_captures_mouse && (e.motion.state & SDL_BUTTON_RMASK) != 0) {
        look_x_ += static_cast<float>(e.motion.xrel) * kMouseLookScale;
        look_y_ -= static_cast<float>(e.motion.yrel) * kMouseLookScale;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool held = e.type == SDL_MOUSEBUTTONDOWN;
      const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
      input.set_mouse_button(b, held);
      if (!ui_captures_mouse || !held) {
        if (b == 0) touch.set_button("Fire", held);
        if (b == 1) touch.set_button("Aim", held);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      scroll_ += static_cast<float>(e.wheel.y) * 0.1f;
      break;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          pad_x_ = dead_zone(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          pad_y_ = -dead_zone(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          pad_look_x_ = dead_zone(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          pad_look_y_ = -dead_zone(e.caxis.value);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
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

void InputMapper::end_frame(engine::Input& input) {
  auto& touch = input.touch();
  const float mx = std::fabs(pad_x_) > 0.f ? pad_x_ : move_x_keys_;
  const float my = std::fabs(pad_y_) > 0.f ? pad_y_ : move_y_keys_;
  touch.set_axis("Horizontal", mx);
  touch.set_axis("Vertical", my);
  touch.set_axis("Mouse X", look_x_ + pad_look_x_ * kPadLookScale);
  touch.set_axis("Mouse Y", look_y_ + pad_look_y_ * kPadLookScale);
  touch.set_axis("Mouse Scroll Wheel", scroll_);
}

}  // namespace frontend
