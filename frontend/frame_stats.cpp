/*
 * Keeps the latest frame periods in a fixed-size ring and works out percentiles from a sorted copy
 * when asked.
 */
#include "frontend/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace frontend {

void FrameStats::add(double ms) {
  // A zero window keeps nothing and would make the modulo below divide by zero.
  if (window_ == 0) return;
  if (samples_.size() < window_) {
    samples_.push_back(ms);
    return;
  }
  samples_[next_] = ms;
  next_ = (next_ + 1) % window_;
}

double FrameStats::percentile(double p) const {
  if (samples_.empty()) return 0.0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest sample with at least p % of the samples at or below it.
  const double rank =
      std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  // With 10 samples p95 gives rank ceil(9.5) = 10, index 9; p0 gives rank 0, held at index 0.
  const std::size_t i = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

std::string FrameStats::summary() const {
  char line[128];
  std::snprintf(line, sizeof line, "frames %zu median %.1f ms p95 %.1f ms max %.1f ms", count(),
                median(), percentile(95.0), percentile(100.0));
  return line;
}

}  // namespace frontend
