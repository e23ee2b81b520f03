/*
 * Keeps what was fed apart from what a frame reads: set_button, set_axis and release_all touch
 * only the fed side, and begin_frame carries it over to the values the queries return. Names map
 * to indices into the button and axis vectors; an entry is created on the first feed, and queries
 * never create one.
 */
#include "platform/touch/virtual_input.hpp"

namespace touch {

void VirtualInput::set_button(std::string_view name, bool held) {
  auto it = button_index_.find(name);
  if (it == button_index_.end()) {
    // The size is read before the entry is added below, so it is the new entry's index.
    it = button_index_.emplace(std::string(name), buttons_.size()).first;
    buttons_.emplace_back();
  }
  feed(buttons_[it->second], held);
}

void VirtualInput::feed(Button& b, bool held) {
  // A repeat of the last fed state must not be queued, or the changes would stop alternating.
  if (b.fed == held) return;
  b.fed = held;
  // With 8 changes waiting, a ninth brings the count down to 7 and a tenth back up to 8.
  if (b.pending < kMaxPendingChanges) {
    ++b.pending;
  } else {
    // The last queued change and this one form a press-release (or release-press) pair; dropping
    // both keeps the queue alternating and leaves the final state as fed.
    --b.pending;
  }
}

void VirtualInput::set_axis(std::string_view name, float value) {
  auto it = axis_index_.find(name);
  if (it == axis_index_.end()) {
    it = axis_index_.emplace(std::string(name), axes_.size()).first;
    axes_.emplace_back();
  }
  axes_[it->second].fed = value;
}

void VirtualInput::begin_frame() {
  for (Button& b : buttons_) {
    b.down = false;
    b.up = false;
    if (b.pending > 0) {
      --b.pending;
      // The queue stores no states, so flipping is enough: a press and release fed between frames
      // leave pending at 2, giving down in this frame and up in the next.
      b.held = !b.held;
      b.down = b.held;
      b.up = !b.held;
    }
  }
  for (Axis& a : axes_) a.value = a.fed;
}

const VirtualInput::Button* VirtualInput::find_button(std::string_view name) const {
  const auto it = button_index_.find(name);
  return it == button_index_.end() ? nullptr : &buttons_[it->second];
}

bool VirtualInput::button(std::string_view name) const {
  const Button* b = find_button(name);
  return b != nullptr && b->held;
}

bool VirtualInput::button_down(std::string_view name) const {
  const Button* b = find_button(name);
  return b != nullptr && b->down;
}

bool VirtualInput::button_up(std::string_view name) const {
  const Button* b = find_button(name);
  return b != nullptr && b->up;
}

float VirtualInput::axis(std::string_view name) const {
  const auto it = axis_index_.find(name);
  return it == axis_index_.end() ? 0.0f : axes_[it->second].value;
}

// Going through feed lets a button last fed as held still play out its release, while one already
// fed as released gains no change.
void VirtualInput::release_all() {
  for (Button& b : buttons_) feed(b, false);
  for (Axis& a : axes_) a.fed = 0.0f;
}

}  // namespace touch
