#pragma once
// Presses named on-screen buttons in turn, as a player's taps would: for
// screenshots and demonstrations that need the game past a menu or the
// level's start button. Each frame the next name waits until an active object
// of that name with an interactable button exists, then it is pressed, and
// after `settle` frames the next name is tried.

#include <deque>
#include <string>
#include <vector>

namespace engine {
class World;
}

class PressQueue {
 public:
  explicit PressQueue(const std::vector<std::string>& names, int settle = 10)
      : names_(names.begin(), names.end()), settle_(settle) {}

  void frame(engine::World& world);
  bool done() const { return names_.empty(); }

 private:
  std::deque<std::string> names_;
  int settle_;
  int wait_ = 0;
};
