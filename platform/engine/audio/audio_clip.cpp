/*
 * Takes over the name and samples by move and requires a positive rate, because length() divides
 * by it.
 */
#include "platform/engine/audio/audio_clip.hpp"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sample_rate, std::vector<float> samples)
    : name_(std::move(name)), sample_rate_(sample_rate), samples_(std::move(samples)) {
  assert(sample_rate_ > 0);
}

}  // namespace engine
