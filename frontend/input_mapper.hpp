#pragma once
// Maps keyboard, mouse, touch and gamepad events onto the engine's input: keys
// and mouse buttons as they are, and the touch controls' virtual buttons and
// axes by name. Look and scroll axes carry this frame's motion only.

#include <SDL.h>

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace frontend {

// A step of menu navigation from the keyboard or a pad.
enum class Nav { Up, Down, Left, Right, Accept };

class InputMapper {
 public:
  // How the mouse and the pad's face buttons are read this frame. In play the
  // pointer is captured: mouse motion looks, the left button fires and the
  // right one aims. In menus the arrow keys, the pad's d-pad and left stick move
  // a focus between buttons, Return and the pad's A press it, B goes back.
  struct Mode {
    bool pointer_captured = false;
    bool menu = true;
  };

  // Before polling a frame's events: clears the per-frame motion axes.
  void begin_frame(engine::Input& input);
  // One SDL event.
  void handle(const SDL_Event& event, engine::Input& input, Mode mode);
  // After polling: writes the accumulated axes. `touch_move` comes from the
  // on-screen move pad, `touch_look` from drags on the look pad.
  void end_frame(engine::Input& input, glm::vec2 touch_move, glm::vec2 touch_look);
  // The menu steps asked for since the last call.
  std::vector<Nav> take_nav();
  // Lets go of the mouse's fire and aim (the pointer was freed).
  void release_mouse(engine::Input& input);

 private:
  void stick_nav(float x, float y);
  std::vector<Nav> nav_;
  bool stick_nav_held_ = false;
  bool mouse_fire_ = false, mouse_aim_ = false;
  float look_x_ = 0.f, look_y_ = 0.f, scroll_ = 0.f;
  float move_x_keys_ = 0.f, move_y_keys_ = 0.f;
  float pad_x_ = 0.f, pad_y_ = 0.f, pad_look_x_ = 0.f, pad_look_y_ = 0.f;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace frontend
