/*
 * Opens a stereo float SDL device and feeds it by queue. open unpauses the device; pump then
 * measures what is still queued and mixes just enough to reach the target. If open fails, device_
 * stays 0 and pump does nothing.
 */
#include "frontend/sdl_audio.hpp"

#include <SDL.h>

#include "platform/engine/components/audio_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace frontend {
namespace {
// About 60 ms queued: enough to ride over one slow frame, short enough that a
// shot is heard with the muzzle flash.
constexpr double kTargetSeconds = 0.06;
}  // namespace

bool SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log_line(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    engine::log_line(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  rate_ = have.freq;
  // SDL opens devices paused, so nothing would play without this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::pump(engine::World& world) {
  if (device_ == 0) return;
  // A frame is one left and one right sample, 8 bytes in all.
  const std::size_t frame_bytes = 2 * sizeof(float);
  const std::size_t queued = SDL_GetQueuedAudioSize(device_) / frame_bytes;
  // At 44100 Hz the target is 2646 frames; with 1000 still queued, 1646 are mixed.
  const auto target = static_cast<std::size_t>(kTargetSeconds * rate_);
  if (queued >= target) return;
  const std::size_t frames = target - queued;
  buffer_.assign(frames * 2, 0.f);
  world.system<engine::AudioSystem>().mixer().mix(buffer_.data(), frames, rate_);
  SDL_QueueAudio(device_, buffer_.data(),
                 static_cast<std::uint32_t>(buffer_.size() * sizeof(float)));
}

}  // namespace frontend
