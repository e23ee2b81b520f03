#pragma once
// Our layer and the bare library doing the same frame's work, timed side by
// side in one run. Each frame runs both, taking turns at going first, so that
// neither always finds the caches the other warmed.

#include <algorithm>
#include <chrono>

namespace bench_common {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds of one side's frames.
struct FrameTimes {
  double sum_ms = 0.0;
  double max_ms = 0.0;
  int frames = 0;

  double mean_ms() const { return frames > 0 ? sum_ms / frames : 0.0; }
  // How much more `this` took than `base` over all frames, in percent.
  double overhead_pct(const FrameTimes& base) const {
    return 100.0 * (sum_ms - base.sum_ms) / base.sum_ms;
  }

  template <class Work>
  void time(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    const double ms = ms_since(start);
    sum_ms += ms;
    max_ms = std::max(max_ms, ms);
    ++frames;
  }
};

// Frame `frame` of the pair: ours first on even frames, the bare side first on odd ones.
template <class Ours, class Bare>
void time_pair(int frame, FrameTimes& ours_times, Ours&& ours, FrameTimes& bare_times,
               Bare&& bare) {
  if (frame % 2 == 0) {
    ours_times.time(ours);
    bare_times.time(bare);
  } else {
    bare_times.time(bare);
    ours_times.time(ours);
  }
}

}  // namespace bench_common
