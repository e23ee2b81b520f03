#pragma once
// Frame times of the window's last frames, for `--frame-stats`: a ring of the
// latest N periods between frame ends (milliseconds), read as median and 95th
// percentile. Holds no clock of its own; the loop hands it each period.

#include <cstddef>
#include <string>
#include <vector>

namespace frontend {

class FrameStats {
 public:
  explicit FrameStats(std::size_t window) : window_(window) { samples_.reserve(window); }

  void add(double ms);
  std::size_t count() const { return samples_.size(); }
  // Nearest-rank percentile (0-100) of the kept frames; 0 with none kept.
  double percentile(double p) const;
  double median() const { return percentile(50.0); }
  // "frames 300 median 21.4 ms p95 25.0 ms max 40.2 ms"
  std::string summary() const;

 private:
  std::size_t window_;
  std::size_t next_ = 0;  // oldest sample once the ring is full
  std::vector<double> samples_;
};

}  // namespace frontend
