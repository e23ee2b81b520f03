#include "platform/engine/core/clock.hpp"

namespace engine {

void Clock::advance(float unscaled_dt) {
  if (unscaled_dt < 0.f) unscaled_dt = 0.f;
  ++frame_;
  unscaled_dt_ = unscaled_dt;
  dt_ = unscaled_dt * time_scale_;
  unscaled_time_ += unscaled_dt;
  game_time_ += dt_;
  // Exponential smoothing over roughly five frames keeps camera motion steady
  // when single frames stall; the first frame seeds it.
  smoothed_dt_ = frame_ == 1 ? dt_ : smoothed_dt_ + (dt_ - smoothed_dt_) * 0.2f;
}

}  // namespace engine
