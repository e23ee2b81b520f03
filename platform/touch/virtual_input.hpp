#pragma once
// Named virtual buttons and axes. The window or a script feeds raw states at any time; the frame
// loop calls begin_frame() once at the start of each frame, and everything read during the frame
// is the state sampled then, so every behaviour in one frame sees the same input.
//
// A press and release fed between two frames is not lost: each change is queued and the frames
// that follow play them out one per frame (down in one, up in the next). At most
// kMaxPendingChanges changes wait per button; beyond that the newest press-release pair is
// dropped, so the held state still ends where it was fed.
//
// Reads take std::string_view and never allocate; a name is stored the first time it is fed.
// Unknown names read as released and 0.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace touch {

class VirtualInput {
 public:
  static constexpr int kMaxPendingChanges = 8;

  void set_button(std::string_view name, bool held);
  void set_axis(std::string_view name, float value);

  // Samples the fed state: plays out one queued change per button and latches the axes.
  void begin_frame();

  bool button(std::string_view name) const;
  bool button_down(std::string_view name) const;
  bool button_up(std::string_view name) const;
  float axis(std::string_view name) const;

  // Feeds every button released and every axis 0, e.g. when the window loses focus; takes effect
  // at the next begin_frame() like any other feed.
  void release_all();

 private:
  struct Button {
    bool fed = false;   // last state fed
    bool held = false;  // state sampled for this frame
    bool down = false;  // went down at this frame's sample
    bool up = false;    // went up at this frame's sample
    // Changes fed but not yet sampled. They alternate, starting opposite to `held`, so a count
    // says all there is to know about the queue.
    int pending = 0;
  };
  struct Axis {
    float fed = 0.0f;
    float value = 0.0f;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

  static void feed(Button& b, bool held);
  const Button* find_button(std::string_view name) const;

  Index button_index_;
  Index axis_index_;
  std::vector<Button> buttons_;
  std::vector<Axis> axes_;
};

}  // namespace touch
