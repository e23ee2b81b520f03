#pragma once
// The real level scene in a world of its own, over a store that records its
// writes, with the ad manager brought along from the menu as in a real run.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/level/game_controller.hpp"
#include "game/scenes/level_scene.hpp"
#include "game/scenes/menu_ads.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/int_store.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace test {

// A memory store that also keeps every write in order.
class RecordingStore : public engine::IntStore {
 public:
  std::int32_t get_int(std::string_view key, std::int32_t fallback) const override {
    return values_.get_int(key, fallback);
  }
  void set_int(std::string_view key, std::int32_t value) override {
    writes.emplace_back(std::string(key), value);
    values_.set_int(key, value);
  }
  void commit() override {}

  std::vector<std::pair<std::string, std::int32_t>> writes;
  // The keys written since write `from`, in order.
  std::vector<std::string> keys_since(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < writes.size(); ++i) out.push_back(writes[i].first);
    return out;
  }

 private:
  engine::MemoryStore values_;
};

// Seconds per frame: a power of two, so sums of steps stay exact.
inline constexpr float kStep = 0.25f;

struct LevelWorld {
  RecordingStore store;  // outlives the world
  engine::World world;

  explicit LevelWorld(std::uint64_t seed = 7, std::map<std::string, std::int32_t> preset = {})
      : world(seed) {
    for (const auto& [key, value] : preset) store.set_int(key, value);
    store.writes.clear();
    world.set_store(&store);
    world.scenes().add(game::kMenuScene, "menu", [](engine::World&) {});
    world.scenes().add(game::kLevelScene, "level", game::build_level_scene);
    {
      engine::World::BuildScope scope(world);
      game::add_menu_ads(world);  // kept across loads, like the menu's own
    }
    world.load_scene_now(game::kLevelScene);
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
  }
  ~LevelWorld() { engine::debug_log().set_capture(false); }

  // The scene's controller (before its start-up too).
  game::GameController& gc() const {
    auto* c = world.find_object_of_type<game::GameController>();
    if (c == nullptr) throw engine::MissingReference("no level controller");
    return *c;
  }

  void frame() { world.run_frame(kStep); }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += kStep) frame();
  }
  // Frames until `done` holds, at most `limit`; -1 when it never does.
  template <class F>
  int frames_until(F&& done, int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (done()) return n;
    }
    return -1;
  }

  bool shown(int panel) const { return gc().Panels.at(panel)->active_self(); }
  float time_scale() const { return world.clock().time_scale(); }

  // Lines logged since the last clear.
  const std::vector<std::string>& log() const { return engine::debug_log().captured(); }
  int logged(const std::string& line) const {
    return static_cast<int>(std::count(log().begin(), log().end(), line));
  }

  // Runs up to the frozen intro with the start button up.
  void to_start_button() {
    frames_until([&] { return time_scale() == 0.f; });
  }
  // Presses the start button, as the player would.
  void press(const engine::Handle<engine::SceneObject>& button_object) {
    auto* button = button_object->get_component<engine::Button>();
    if (button == nullptr || !button->press()) throw engine::MissingReference("press failed");
  }
  void to_play() {
    to_start_button();
    press(gc().Startbtn);
  }
};

}  // namespace test
