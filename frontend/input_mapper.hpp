#pragma once
// Maps keyboard, mouse, touch and gamepad events onto the engine's input: keys
// and mouse buttons as they are, and the touch controls' virtual buttons and
// axes by name. Look and scroll axes carry this frame's motion only.

#include <SDL.h>

namespace engine {
class Input;
}

namespace frontend {

class InputMapper {
 public:
  // Before polling a frame's events: clears the per-frame motion axes.
  void begin_frame(engine::Input& input);
  // One SDL event. ui_captures_mouse: the pointer is over a widget.
  void handle(const SDL_Event& event, engine::Input& input, bool ui_captures_mouse);
  // After polling: writes the accumulated axes.
  void end_frame(engine::Input& input);

 private:
  float look_x_ = 0.f, look_y_ = 0.f, scroll_ = 0.f;
  float move_x_keys_ = 0.f, move_y_keys_ = 0.f;
  float pad_x_ = 0.f, pad_y_ = 0.f, pad_look_x_ = 0.f, pad_look_y_ = 0.f;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace frontend
