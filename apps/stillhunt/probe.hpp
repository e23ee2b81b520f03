#pragma once
// A test hook of the window program, off unless --probe FILE is given: after
// every frame it rewrites FILE (through a temporary file and a rename, so a
// reader never sees half of it) with what is on screen, so that a test driving
// the window with real mouse and key events knows where to click and aim. It
// only reads the world; it never changes the game.
//
//   frame N             frames run so far
//   scene N             the loaded scene's build index
//   timescale S
//   captured 0|1        the mouse looks and fires
//   kills N             the level controller's kill count (level scene only)
//   button NAME X0 Y0 X1 Y1     each button a player can reach, window pixels,
//                               origin at the top left
//   widget NAME X0 Y0 X1 Y1     each drawn bar, picture or panel smaller than
//                               the screen, likewise
//   banner X0 Y0 X1 Y1          the ad banner, while one shows
//   overlay NAME X0 Y0 X1 Y1    a button of a full-screen ad or the consent
//                               dialog, which then holds all input
//   animal NAME X Y DIST CLEAR  each live animal in front of the camera: the
//                               screen point of its body's centre, metres
//                               away, and 1 when the view ray to it meets it first

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace app {

class Probe {
 public:
  explicit Probe(std::string path) : path_(std::move(path)) {}
  // What the window knows of this frame.
  struct Window {
    int width = 0, height = 0;  // drawable pixels
    bool captured = false;
    std::optional<glm::vec4> banner;  // x0, y0, x1, y1
    std::vector<std::pair<std::string, glm::vec4>> overlay_buttons;
  };
  // False when the file could not be written.
  bool write(engine::World& world, int frame, const Window& window) const;

 private:
  std::string path_;
};

}  // namespace app
