#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, Dear ImGui on top.
// One call per frame polls events into the engine's input, runs the world's
// frame with the measured step, and draws.

#include <memory>
#include <optional>
#include <string>

#include "frontend/ad_overlay.hpp"
#include "frontend/input_mapper.hpp"
#include "frontend/map_overlay.hpp"
#include "frontend/scene_renderer.hpp"
#include "frontend/sdl_audio.hpp"
#include "frontend/ui_renderer.hpp"

struct SDL_Window;

namespace engine {
class World;
}

namespace frontend {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "stillhunt";
};

class Window {
 public:
  // Empty with a message on failure (no display, no GL 3.3).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();

  // Returns false once the window was closed.
  bool frame(engine::World& world);
  // Writes the next drawn frame as PNG (a ".png" path) or binary PPM.
  void request_screenshot(std::string path) { screenshot_path_ = std::move(path); }
  bool screenshot_failed() const { return screenshot_failed_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  bool save_screenshot(const std::string& path) const;
  std::string screenshot_path_;
  bool screenshot_failed_ = false;
  std::uint64_t last_ticks_ = 0;
  InputMapper input_;
  std::unique_ptr<SceneRenderer> scene_ = std::make_unique<SceneRenderer>();
  UiRenderer ui_;
  std::unique_ptr<MapOverlay> map_ = std::make_unique<MapOverlay>();
  AdOverlay ads_;
  SdlAudio audio_;
};

}  // namespace frontend
