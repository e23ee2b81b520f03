#pragma once
// Sends the world's mixed sound to the sound card through a queued SDL audio
// device. The mixer lives on the main thread, so the queue is filled there
// once per frame, a little ahead of the card; no audio-thread callback
// touches game state.

#include <cstdint>
#include <vector>

namespace engine {
class World;
}

namespace frontend {

class SdlAudio {
 public:
  // False (and silence) when no device opens; the game runs on without sound.
  bool open();
  ~SdlAudio();
  // After the frame: tops the device queue up to the target latency.
  void pump(engine::World& world);

 private:
  std::uint32_t device_ = 0;
  int rate_ = 44100;
  std::vector<float> buffer_;
};

}  // namespace frontend
