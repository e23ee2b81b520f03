#pragma once
// An AudioOutput that keeps what it is told: every voice started, with its time, clip,
// position and gain at the listener, and every voice ended. For tests and transcripts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_output.hpp"

namespace engine {

class RecordingOutput final : public AudioOutput {
 public:
  struct Start {
    double time = 0.0;
    VoiceId voice = 0;
    AudioSourceId source;
    std::string clip;
    glm::vec3 position{0.0f};
    float gain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool one_shot = false;
  };

  void voice_started(const VoiceStarted& e) override;
  void voice_stopped(const VoiceStopped& e) override;

  const std::vector<Start>& starts() const { return starts_; }
  const std::vector<VoiceStopped>& stops() const { return stops_; }
  // Starts of the named clip.
  std::size_t count(std::string_view clip) const;
  // The stop of one voice, or nullptr while it still plays.
  const VoiceStopped* stop_of(VoiceId voice) const;
  void clear();

 private:
  std::vector<Start> starts_;
  std::vector<VoiceStopped> stops_;
};

}  // namespace engine
