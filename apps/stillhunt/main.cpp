// The window program: parse options, open the store and the window, build the
// world, run the loop.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

#include "apps/stillhunt/press_queue.hpp"
#include "apps/stillhunt/probe.hpp"
#include "frontend/frame_stats.hpp"
#include "frontend/window.hpp"
#include "game/ads/ad_settings_file.hpp"
#include "game/ads/ads_commands.hpp"
#include "game/menu/store_links.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/engine/core/heap_pages.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/data_dir.hpp"
#include "platform/engine/store/sqlite_store.hpp"

namespace {

// Copies what the probe needs out of the window as plain values. The banner is filled in only
// while one is showing, and overlay rectangles are copied component by component from ImGui's
// vector type to glm's.
app::Probe::Window probe_facts(const frontend::Window& window) {
  app::Probe::Window facts;
  facts.width = window.drawable_width();
  facts.height = window.drawable_height();
  facts.captured = window.pointer_captured();
  if (window.ad_overlay().banner_showing()) {
    const ImVec4 r = window.ad_overlay().banner_rect();
    facts.banner = glm::vec4(r.x, r.y, r.z, r.w);
  }
  for (const auto& b : window.ad_overlay().buttons())
    facts.overlay_buttons.emplace_back(b.name, glm::vec4(b.rect.x, b.rect.y, b.rect.z, b.rect.w));
  return facts;
}

}  // namespace

// Exit status: 2 for bad options, the store's own status if it cannot be opened, 1 if the window
// or the ad network fails, and otherwise what the run and the closing of the store decide at the
// end.
int main(int argc, char** argv) {
  // Before the heap grows: the level's objects then lie in large pages (see heap_pages.hpp).
  engine::use_large_heap_pages();
  CLI::App app{"stillhunt: a first-person hunting game"};
  std::optional<std::string> data_dir;
  std::uint64_t seed = 0;
  int scene = 0;
  int width = 1280, height = 720;
  int max_frames = 0;
  int fps_cap = 60;
  // 0 lies outside the range the option accepts, so it can only mean that --frame-stats was not
  // given. The same holds for render_scale below.
  int frame_stats = 0;
  frontend::QualityChoice quality = frontend::QualityChoice::Auto;
  float render_scale = 0.f;
  std::string screenshot, screenshot_dir, probe_path;
  std::vector<std::string> presses;
  app.add_option("--data-dir", data_dir, "Where saved progress lives");
  app.add_option("--seed", seed, "Random seed (0: from the clock)");
  app.add_option("--scene", scene, "Build index of the first scene")->check(CLI::NonNegativeNumber);
  app.add_option("--width", width, "Window width in pixels")->check(CLI::Range(320, 7680));
  app.add_option("--height", height, "Window height in pixels")->check(CLI::Range(240, 4320));
  app.add_option("--max-frames", max_frames, "Stop after this many frames (0: run until closed)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot,
                 "Write the last frame at exit: PNG for a .png path, else PPM");
  app.add_option("--screenshot-dir", screenshot_dir,
                 "Where F12 writes numbered PNG screenshots (stillhunt-001.png, ...)");
  app.add_option("--fps-cap", fps_cap, "Frames per second at most, with vsync (0: no cap)")
      ->check(CLI::Range(0, 1000));
  app.add_option("--press", presses,
                 "Press these on-screen buttons (object names) in turn, each once it shows");
  app.add_option("--probe", probe_path,
                 "Test hook: after every frame, rewrite this file with the buttons and animals "
                 "on screen");
  // Letter case is ignored, so "LOW" selects Low; a word outside this table is a parse error.
  const std::map<std::string, frontend::QualityChoice> quality_words = {
      {"auto", frontend::QualityChoice::Auto},
      {"full", frontend::QualityChoice::Full},
      {"low", frontend::QualityChoice::Low}};
  app.add_option("--quality", quality,
                 "Drawing quality: auto (low on a software rasteriser, else full), full or low")
      ->transform(CLI::CheckedTransformer(quality_words, CLI::ignore_case));
  app.add_option("--render-scale", render_scale,
                 "Draw the 3D view at this fraction of the window's resolution, 0.25-1 (the HUD "
                 "stays sharp)")
      ->check(CLI::Range(0.25f, 1.f));
  app.add_option("--frame-stats", frame_stats,
                 "At exit, print the median and 95th percentile frame time of the last N frames")
      ->check(CLI::Range(1, 1000000));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, where exit() prints the help and returns 0. Its various codes
    // for real errors are folded into 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  // Added before the store is opened, so that lines logged from here on reach stderr.
  engine::debug_log().add_sink(engine::stderr_sink());
  const auto dir = engine::resolve_data_dir(
      data_dir ? std::optional<std::filesystem::path>(*data_dir) : std::nullopt);
  auto opened = engine::SqliteStore::open(dir);
  // The store is opened before the window, so an unusable data directory ends the program without
  // a window appearing.
  if (!opened.store) {
    std::fprintf(stderr, "stillhunt: %s\n", opened.error.c_str());
    return opened.exit_status;
  }

  std::string error;
  auto window = frontend::Window::open({.width = width,
                                        .height = height,
                                        .fps_cap = fps_cap,
                                        .screenshot_dir = screenshot_dir,
                                        .quality = quality,
                                        .render_scale = render_scale},
                                       error);
  if (!window) {
    std::fprintf(stderr, "stillhunt: %s\n", error.c_str());
    return 1;
  }
  engine::log_line(fmt::format("drawing with {}: quality {}", window->renderer(),
                               frontend::quality_name(window->quality().level)));

  // Must be settled before the world and the ad network are made, as both take the seed. The clock
  // counts whole seconds, so two starts within one second get the same seed.
  if (seed == 0) seed = static_cast<std::uint64_t>(std::time(nullptr));
  engine::World world(seed);
  world.set_store(opened.store.get());
  game::register_scenes(world.scenes());
  game::use_ad_settings_file(world, dir);
  auto& links = world.system<game::StoreLinks>();
  links.load_settings(dir);
  links.set_opener(std::make_unique<game::DesktopUrlOpener>());
  // An empty string means success; otherwise it is the reason to print.
  if (std::string why = game::install_ad_network(world, "normal", seed); !why.empty()) {
    std::fprintf(stderr, "stillhunt: %s\n", why.c_str());
    return 1;
  }
  // Loaded last, once the store, the scene list, the ad settings, the links and the ad network are
  // in place, so the first scene starts with them available.
  world.load_scene_now(scene);
  PressQueue press(presses);
  std::optional<app::Probe> probe;
  if (!probe_path.empty()) probe.emplace(probe_path);
  int frames = 0;
  bool probe_failed = false;
  frontend::FrameStats stats(static_cast<std::size_t>(frame_stats));
  // Set just before the loop, so the first measured time leaves out start-up. Each time runs from
  // the end of one window frame to the end of the next, and so includes the button presses and the
  // previous turn's probe write.
  auto frame_end = std::chrono::steady_clock::now();
  for (;;) {
    press.frame(world);
    // frames counts the frames already done, hence the + 1: with --max-frames 3, last becomes true
    // when frames is 2. It has to be known before the frame is drawn, because the screenshot is
    // requested ahead of it.
    const bool last = max_frames > 0 && frames + 1 >= max_frames;
    if (last && !screenshot.empty()) window->request_screenshot(screenshot);
    const bool open = window->frame(world);
    ++frames;
    const auto now = std::chrono::steady_clock::now();
    stats.add(std::chrono::duration<double, std::milli>(now - frame_end).count());
    frame_end = now;
    // A failed write is reported once and the probe is then left alone; the run itself goes on.
    if (probe && !probe_failed && !probe->write(world, frames, probe_facts(*window))) {
      std::fprintf(stderr, "stillhunt: cannot write %s\n", probe_path.c_str());
      probe_failed = true;
    }
    // Tested at the end of the turn, so the final frame is still counted, timed and probed.
    if (!open || world.quit_requested() || last) break;
  }
  if (frame_stats > 0) std::printf("stillhunt: %s\n", stats.summary().c_str());
  // The game's quit status comes first, and 0 stands for a run that ended without one. A failed
  // screenshot changes only a status of 0, so it never hides the game's own code.
  int status = world.quit_requested().value_or(0);
  if (window->screenshot_failed() && status == 0) status = 1;
  // Closed explicitly so that a failure to save can be reported. It overrides the status worked
  // out above, because lost progress matters more than how the run ended.
  if (!opened.store->close()) {
    std::fprintf(stderr, "stillhunt: some progress could not be saved\n");
    return engine::kExitDataDirUnusable;
  }
  return status;
}
