#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, Dear ImGui's draw
// lists on top. One call per frame polls events into the engine's input, runs
// the world's frame with the measured step, draws, and waits out the rest of
// the frame when a frame cap is set.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "frontend/ad_overlay.hpp"
#include "frontend/input_mapper.hpp"
#include "frontend/map_overlay.hpp"
#include "frontend/pointer_router.hpp"
#include "frontend/render_quality.hpp"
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
  // Frames per second at most; 0 for no cap (and no vsync). With a cap the
  // window also asks for vsync, which only ever lowers the rate further.
  int fps_cap = 60;
  // Where F12 writes numbered PNG screenshots; empty: F12 does nothing.
  std::string screenshot_dir;
  // The drawing's cost: by the GL driver (a software rasteriser gets the low
  // level), or forced.
  QualityChoice quality = QualityChoice::Auto;
  // The 3D view's resolution against the window's, 0.25 to 1; 0 keeps the
  // level's own (1 on both).
  float render_scale = 0.f;
};

class Window {
 public:
  // Empty with a message on failure (no display, no GL 3.3).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();

  // Returns false once the window was closed.
  bool frame(engine::World& world);
  // Writes the next drawn frame as PNG (a ".png" path) or binary PPM; see
  // screenshot_failed().
  void request_screenshot(std::string path) { screenshot_path_ = std::move(path); }
  bool screenshot_failed() const { return screenshot_failed_; }
  // True while the mouse looks and fires (play, pointer captured).
  bool pointer_captured() const { return captured_; }
  const AdOverlay& ad_overlay() const { return ads_; }
  int drawable_width() const { return drawable_w_; }
  int drawable_height() const { return drawable_h_; }
  // The GL driver's name and the quality level picked for it.
  const std::string& renderer() const { return renderer_; }
  const RenderQuality& quality() const { return scene_->quality(); }

 private:
  Window() = default;
  void poll(engine::World& world, bool& open);
  void navigate(engine::World& world);
  void set_capture(engine::World& world, bool on);
  void wait_for_frame_slot();
  bool save_screenshot(const std::string& path) const;

  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  std::string renderer_;
  std::string screenshot_path_;
  bool screenshot_failed_ = false;
  std::uint64_t last_ticks_ = 0;
  int fps_cap_ = 60;
  std::string screenshot_dir_;
  int screenshots_taken_ = 0;
  std::chrono::steady_clock::time_point next_frame_{};
  int drawable_w_ = 1, drawable_h_ = 1;
  float pixel_scale_x_ = 1.f, pixel_scale_y_ = 1.f;  // drawable pixels per window pixel

  // The pointer is captured in play unless Escape freed it (a click on the
  // view takes it again), an overlay holds the input, or the window lost focus.
  bool play_ = false;
  bool freed_ = false;
  bool focused_ = true;
  bool captured_ = false;
  engine::Handle<engine::SceneObject> hovered_;
  engine::Handle<engine::SceneObject> focus_;
  AdOverlay::Target hovered_ad_ = AdOverlay::Target::None;

  InputMapper input_;
  PointerRouter router_;
  std::unique_ptr<SceneRenderer> scene_ = std::make_unique<SceneRenderer>();
  UiRenderer ui_;
  std::unique_ptr<MapOverlay> map_ = std::make_unique<MapOverlay>();
  AdOverlay ads_;
  SdlAudio audio_;
};

}  // namespace frontend
