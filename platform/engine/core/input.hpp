#pragma once
// Device-independent input, sampled once per frame (phase 1): keys, mouse
// buttons, the pointer, and the touch controls' named virtual buttons and
// axes. The window program and the headless runner feed it the same way.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/touch/virtual_input.hpp"

namespace engine {

enum class Key : std::uint8_t {
  Escape,
  Return,
  Space,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  LeftShift,
  LeftControl,
  LeftAlt,
  Count
};

std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  // Feeding: what the device says now. A press and release fed between two
  // frames still gives one frame down and the next frame up.
  void set_key(Key key, bool held);
  void set_mouse_button(int button, bool held);
  void set_pointer(glm::vec2 pixels) { pointer_ = pixels; }

  // Phase 1.
  void begin_frame();

  bool key(Key k) const { return keys_[index(k)].held; }
  bool key_down(Key k) const { return keys_[index(k)].down; }
  bool key_up(Key k) const { return keys_[index(k)].up; }
  bool mouse_button(int b) const { return valid(b) && mouse_[b].held; }
  bool mouse_button_down(int b) const { return valid(b) && mouse_[b].down; }
  bool mouse_button_up(int b) const { return valid(b) && mouse_[b].up; }
  glm::vec2 pointer() const { return pointer_; }

  touch::VirtualInput& touch() { return touch_; }
  const touch::VirtualInput& touch() const { return touch_; }

 private:
  struct State {
    bool held = false, down = false, up = false;
    std::uint8_t pending = 0;  // queued transitions, oldest in bit 0
    std::uint8_t pending_count = 0;
    bool target = false;  // state after all queued transitions
  };
  static void feed(State& s, bool held);
  static void step(State& s);
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  static bool valid(int b) { return b >= 0 && b < kMouseButtons; }

  std::array<State, static_cast<std::size_t>(Key::Count)> keys_{};
  std::array<State, kMouseButtons> mouse_{};
  glm::vec2 pointer_{0.f};
  touch::VirtualInput touch_;
};

}  // namespace engine
