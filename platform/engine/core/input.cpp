/*
 * Turns device changes into per-frame held, down and up states. The setters queue transitions
 * through feed, and begin_frame plays back at most one per key or button through step, so a burst
 * of changes is spread over several frames.
 */
#include "platform/engine/core/input.hpp"

#include <array>

namespace engine {
namespace {
// Indexed by the value of Key, so the order must match the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "Escape", "Return", "Space", "Tab", "Backspace", "Up",        "Down",        "Left",
    "Right",  "A",      "B",     "C",   "D",         "E",         "F",           "G",
    "H",      "I",      "J",     "K",   "L",         "M",         "N",           "O",
    "P",      "Q",      "R",     "S",   "T",         "U",         "V",           "W",
    "X",      "Y",      "Z",     "0",   "1",         "2",         "3",           "4",
    "5",      "6",      "7",     "8",   "9",         "LeftShift", "LeftControl", "LeftAlt"};
}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view key_name(Key key) {
  return kNames[static_cast<std::size_t>(key)];
}

void Input::feed(State& s, bool held) {
  if (held == s.target) return;
  s.target = held;
  // Up to 8 transitions queue between frames; more collapse to the final state.
  if (s.pending_count < 8) {
    // A press then a release leaves pending at 0b01 with a count of 2: the first step reads 1
    // (down), the second 0 (up).
    if (held) s.pending |= static_cast<std::uint8_t>(1u << s.pending_count);
    ++s.pending_count;
  }
}

void Input::step(State& s) {
  s.down = s.up = false;
  if (s.pending_count == 0) {
    // After more than 8 transitions this picks up the final state, without setting down or up.
    s.held = s.target;
    return;
  }
  const bool next = (s.pending & 1u) != 0;
  s.pending = static_cast<std::uint8_t>(s.pending >> 1);
  --s.pending_count;
  s.down = next && !s.held;
  s.up = !next && s.held;
  s.held = next;
}

void Input::set_key(Key key, bool held) {
  feed(keys_[index(key)], held);
}
void Input::set_mouse_button(int b, bool held) {
  if (valid(b)) feed(mouse_[b], held);
}

void Input::begin_frame() {
  for (State& s : keys_) step(s);
  for (State& s : mouse_) step(s);
  touch_.begin_frame();
}

}  // namespace engine
