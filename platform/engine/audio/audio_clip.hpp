#pragma once
// A sound clip: mono float samples in [-1, 1] at one sample rate. Clips are immutable
// once made and shared by every source and voice that plays them.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sample_rate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sample_rate() const { return sample_rate_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frame_count() const { return samples_.size(); }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(samples_.size()) / sample_rate_; }

 private:
  std::string name_;
  int sample_rate_;
  std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
