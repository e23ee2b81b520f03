#pragma once
// Wall-clock time spent in each phase of the frame, summed over the frames a world was
// asked to time (World::time_phases). For benchmarks and profiling: where a frame goes,
// phase by phase, without a sampling profiler. Timing costs two clock reads a phase.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace engine {

struct PhaseTimes {
  // In frame order (see World::run_frame); the clock's advance and the input sampling
  // count as the first.
  enum Phase : std::size_t {
    clock_and_input,
    start,
    physics,
    update,
    scheduled_calls,
    routines,
    navigation,
    animation,
    audio,
    late_update,
    end_of_frame,
    kCount
  };
  static constexpr std::array<const char*, kCount> kNames = {
      "clock_and_input", "start",     "physics", "update",      "scheduled_calls", "routines",
      "navigation",      "animation", "audio",   "late_update", "end_of_frame"};

  std::array<double, kCount> ms{};  // milliseconds in each phase, summed
  std::uint64_t frames = 0;         // frames timed

  double mean_ms(std::size_t phase) const {
    return frames == 0 ? 0.0 : ms[phase] / static_cast<double>(frames);
  }
  void clear() { *this = PhaseTimes{}; }
};

// Laps through one frame's phases into a PhaseTimes; does nothing without one.
class PhaseStopwatch {
 public:
  explicit PhaseStopwatch(PhaseTimes* into) : into_(into) {
    if (into_ != nullptr) {
      ++into_->frames;
      last_ = Clock::now();
    }
  }
  // Ends `phase`, which began where the last one ended.
  void lap(PhaseTimes::Phase phase) {
    if (into_ == nullptr) return;
    const Clock::time_point now = Clock::now();
    into_->ms[phase] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }

 private:
  using Clock = std::chrono::steady_clock;
  PhaseTimes* into_;
  Clock::time_point last_{};
};

}  // namespace engine
