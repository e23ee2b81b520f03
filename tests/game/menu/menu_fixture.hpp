#pragma once
// One visit of the real menu scene in a world of its own, over a store the test owns (so
// that several visits in a row can share it). The ad network answers nothing unless a test
// wants its answers, so that only the test writes "reward".

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/menu/menu_manager.hpp"
#include "game/scenes/menu_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/int_store.hpp"

namespace menu_test {

inline constexpr float kFrame = 1.f / 60.f;

enum class Ads { Silent, Answering };

class MenuRun {
 public:
  explicit MenuRun(engine::IntStore& store, Ads ads = Ads::Silent) {
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
    world.set_store(&store);
    world.scenes().add(game::kMenuScene, "menu", game::build_menu_scene);
    // A bare stand-in: the menu only has to reach the level's build index.
    world.scenes().add(game::kLevelScene, "level",
                       [](engine::World& w) { w.create_object("level stand-in"); });
    world.load_scene_now(game::kMenuScene);
    // A host that never updates never advances its network: requests and shows are
    // recorded (and logged by the ad manager) but nothing is ever answered.
    if (ads == Ads::Silent) adsdk::AdNetworkHost::ensure(world).set_enabled(false);
    auto found = world.behaviours_of("MenuManager");
    menu = dynamic_cast<game::MenuManager*>(found.at(0));
    frame();  // start-up
  }
  ~MenuRun() { engine::debug_log().set_capture(false); }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
  void frames_for(float seconds) { frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Down and up between two frames: down in the next frame.
  void press_back() {
    world.input().set_key(engine::Key::Escape, true);
    world.input().set_key(engine::Key::Escape, false);
    frame();
  }
  // As a button press or a script call would: missing references end it quietly.
  void call(std::string_view op, int arg = 0) {
    ASSERT_TRUE(world.call_operation(*menu, op, arg)) << op;
  }

  bool panel_active(int i) const { return menu->Panels.at(i)->active_in_hierarchy(); }
  std::vector<bool> panels() const {
    std::vector<bool> out;
    for (int i = 0; i < game::kMenuPanelCount; ++i) out.push_back(panel_active(i));
    return out;
  }
  bool showcase_active() const { return menu->Weapons->active_in_hierarchy(); }
  std::string level_label(int i) const {
    return menu->Levels.at(i)
        ->transform()
        .child(0)
        .scene_object()
        .get_component<engine::Text>()
        ->text;
  }
  std::string sound_sprite() const {
    return menu->Soundbtn->get_component<engine::Image>()->sprite;
  }
  std::vector<int> shown_guns() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < menu->Guns.size(); ++i)
      if (menu->Guns[i]->active_in_hierarchy()) out.push_back(static_cast<int>(i));
    return out;
  }

  static int log_count(std::string_view prefix) {
    const auto& lines = engine::debug_log().captured();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
  }
  static int interstitials_asked() { return log_count("showing interstitial with AdUnit: "); }
  static int videos_asked() { return log_count("showing rewarded video with AdUnit: "); }

  // The source objects of every click heard so far. Runs one frame first: a sound started
  // between frames is reported in the next frame's audio phase.
  std::vector<std::string> clicks() {
    frame();
    auto& audio = world.system<engine::AudioSystem>();
    std::vector<std::string> out;
    for (const auto& start : audio.recording().starts())
      if (start.clip == engine::clip_names::kClick) out.push_back(audio.object_name(start.source));
    return out;
  }
  // The loudest sample of what the mixer renders over `seconds` of frames, mixed after
  // each frame as the window program feeds its device.
  float mixed_peak(float seconds) {
    constexpr int kRate = 48000;
    const auto per_frame = static_cast<std::size_t>(kFrame * kRate + 0.5f);
    std::vector<float> stereo(2 * per_frame);
    float peak = 0.f;
    for (float t = 0.f; t < seconds; t += kFrame) {
      frame();
      world.system<engine::AudioSystem>().mixer().mix(stereo.data(), per_frame, kRate);
      for (const float sample : stereo) peak = std::max(peak, std::abs(sample));
    }
    return peak;
  }
  int music_voices() {
    frame();
    const auto voices = world.system<engine::AudioSystem>().mixer().voices();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const auto& v) {
      return v.clip && v.clip->name() == engine::clip_names::kMenuMusic;
    }));
  }

  engine::World world;
  game::MenuManager* menu = nullptr;
};

}  // namespace menu_test
