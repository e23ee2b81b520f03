#pragma once
// The frame clock. All times are seconds. Game time sums scaled steps since the
// program started; time since load sums scaled steps since the current scene
// loaded. A time scale of 0 freezes everything that counts scaled time.

#include <cstdint>

namespace engine {

class Clock {
 public:
  // Phase 1 of every frame. unscaled_dt is measured (window) or fixed (headless).
  void advance(float unscaled_dt);
  void scene_loaded() { scene_start_ = game_time_; }

  float unscaled_dt() const { return unscaled_dt_; }
  float dt() const { return dt_; }
  float smoothed_dt() const { return smoothed_dt_; }
  double game_time() const { return game_time_; }
  double unscaled_time() const { return unscaled_time_; }
  double time_since_load() const { return game_time_ - scene_start_; }
  std::uint64_t frame() const { return frame_; }

  float time_scale() const { return time_scale_; }
  // Negative scales make no sense for a game clock and are clamped to 0.
  void set_time_scale(float s) { time_scale_ = s < 0.f ? 0.f : s; }

 private:
  float unscaled_dt_ = 0.f;
  float dt_ = 0.f;
  float smoothed_dt_ = 0.f;
  float time_scale_ = 1.f;
  double game_time_ = 0.0;
  double unscaled_time_ = 0.0;
  double scene_start_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
