// The window program: parse options, open the store and the window, build the
// world, run the loop.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>

#include "apps/stillhunt/press_queue.hpp"
#include "frontend/window.hpp"
#include "game/ads/ad_settings_file.hpp"
#include "game/ads/ads_commands.hpp"
#include "game/menu/store_links.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/data_dir.hpp"
#include "platform/engine/store/sqlite_store.hpp"

int main(int argc, char** argv) {
  CLI::App app{"stillhunt: a first-person hunting game"};
  std::optional<std::string> data_dir;
  std::uint64_t seed = 0;
  int scene = 0;
  int width = 1280, height = 720;
  int max_frames = 0;
  std::string screenshot;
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
  app.add_option("--press", presses,
                 "Press these on-screen buttons (object names) in turn, each once it shows");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  engine::debug_log().add_sink(engine::stderr_sink());
  const auto dir = engine::resolve_data_dir(
      data_dir ? std::optional<std::filesystem::path>(*data_dir) : std::nullopt);
  auto opened = engine::SqliteStore::open(dir);
  if (!opened.store) {
    std::fprintf(stderr, "stillhunt: %s\n", opened.error.c_str());
    return opened.exit_status;
  }

  std::string error;
  auto window = frontend::Window::open({width, height, "stillhunt"}, error);
  if (!window) {
    std::fprintf(stderr, "stillhunt: %s\n", error.c_str());
    return 1;
  }

  if (seed == 0) seed = static_cast<std::uint64_t>(std::time(nullptr));
  engine::World world(seed);
  world.set_store(opened.store.get());
  game::register_scenes(world.scenes());
  game::use_ad_settings_file(world, dir);
  auto& links = world.system<game::StoreLinks>();
  links.load_settings(dir);
  links.set_opener(std::make_unique<game::DesktopUrlOpener>());
  if (std::string why = game::install_ad_network(world, "normal", seed); !why.empty()) {
    std::fprintf(stderr, "stillhunt: %s\n", why.c_str());
    return 1;
  }
  world.load_scene_now(scene);
  PressQueue press(presses);
  int frames = 0;
  for (;;) {
    press.frame(world);
    const bool last = max_frames > 0 && frames + 1 >= max_frames;
    if (last && !screenshot.empty()) window->request_screenshot(screenshot);
    if (!window->frame(world) || world.quit_requested() || last) break;
    ++frames;
  }
  if (window->screenshot_failed())
    std::fprintf(stderr, "stillhunt: cannot write %s\n", screenshot.c_str());
  const int status = world.quit_requested().value_or(0);
  if (!opened.store->close()) {
    std::fprintf(stderr, "stillhunt: some progress could not be saved\n");
    return engine::kExitDataDirUnusable;
  }
  return status;
}
