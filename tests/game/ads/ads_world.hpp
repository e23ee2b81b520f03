#pragma once
// A world holding the menu scene's advertising (scene 0) and the level
// scene's reward notice (scene 1), on a simulated network, with the log
// captured, the store's writes recorded and the network's notes kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/ad_manager.hpp"
#include "game/ads/ad_settings.hpp"
#include "game/scenes/level_ads.hpp"
#include "game/scenes/menu_ads.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/int_store.hpp"

namespace test {

inline constexpr float kFrame = 1.f / 60.f;

class RecordingStore : public engine::MemoryStore {
 public:
  std::vector<std::pair<std::string, int>> writes;
  void set_int(std::string_view key, int32_t value) override {
    writes.emplace_back(std::string(key), value);
    engine::MemoryStore::set_int(key, value);
  }
  std::vector<int> writes_of(std::string_view key) const {
    std::vector<int> out;
    for (const auto& [k, v] : writes)
      if (k == key) out.push_back(v);
    return out;
  }
};

struct Note {
  std::uint64_t frame;
  std::string what;
  std::string unit;
};

class AdsWorld : public ::testing::Test {
 protected:
  RecordingStore store;  // outlives the world
  engine::World world{7};
  std::vector<Note> notes;

  void SetUp() override {
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
    world.set_store(&store);
    world.scenes().add(0, "menu", [](engine::World& w) { game::add_menu_ads(w); });
    world.scenes().add(1, "level", [](engine::World& w) { game::add_level_ads(w); });
  }
  void TearDown() override {
    engine::debug_log().set_capture(false);
    engine::debug_log().clear_capture();
  }

  game::AdSettings& settings() { return world.system<game::AdSettingsSystem>().settings; }

  // Installs the network and loads the menu scene; the first frame has not run.
  void open_menu(adsdk::Profile profile = adsdk::Profile::Normal) {
    auto& host = adsdk::AdNetworkHost::install(world, adsdk::Config{.profile = profile, .seed = 3});
    host.get()->set_transcript_hook([this](std::string_view what, std::string_view unit) {
      notes.push_back({world.clock().frame(), std::string(what), std::string(unit)});
    });
    world.load_scene_now(0);
  }

  adsdk::AdNetwork& net() { return adsdk::AdNetworkHost::network(); }
  game::AdManager& manager() { return *game::AdManager::_Instance; }
  engine::SceneObject& overlay() { return manager().transform().child(1).scene_object(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  // Runs frames until `done` holds; fails the test after `limit` seconds.
  void run_until(const std::function<bool()>& done, double limit = 10.0) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (done()) return;
      world.run_frame(kFrame);
    }
    ADD_FAILURE() << "condition not reached within " << limit << " s";
  }
  void wait_interstitial_loaded() {
    run_until([this] { return manager().intestetialloaded; });
  }
  // Past the first requests (the facade's at once, the manager's after 0.5 s)
  // and their fills, so that what follows starts from a quiet network.
  void settle() {
    seconds(1.5);
    ASSERT_TRUE(manager().intestetialloaded);
    ASSERT_EQ(net().counters(adsdk::AdFormat::Rewarded).fills, 2);
  }

  void steer(std::string_view words) { ASSERT_TRUE(net().apply_words(words).ok()) << words; }
  bool call(std::string_view class_name, std::string_view op) {
    const auto found = world.behaviours_of(class_name);
    if (found.size() != 1) return false;
    return world.call_operation(*found.front(), op);
  }

  const std::vector<std::string>& lines() const { return engine::debug_log().captured(); }
  void clear_lines() { engine::debug_log().clear_capture(); }
  int count_lines(std::string_view text) const {
    return static_cast<int>(std::count(lines().begin(), lines().end(), text));
  }
  int count_notes(std::string_view what) const {
    return static_cast<int>(
        std::count_if(notes.begin(), notes.end(), [&](const Note& n) { return n.what == what; }));
  }
  bool any_missing_reference() const {
    return std::any_of(lines().begin(), lines().end(),
                       [](const std::string& l) { return l.rfind("missing reference", 0) == 0; });
  }
};

inline std::string with_unit(std::string_view text, std::string_view unit) {
  return std::string(text) + std::string(unit);
}

}  // namespace test
