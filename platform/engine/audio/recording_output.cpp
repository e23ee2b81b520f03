/*
 * Appends each report to one of two lists in arrival order, and answers queries by scanning them
 * from the front. Starts and stops are matched by voice id alone, so clearing drops both lists
 * together.
 */
#include "platform/engine/audio/recording_output.hpp"

#include <algorithm>

namespace engine {

void RecordingOutput::voice_started(const VoiceStarted& e) {
  // A start without a clip is kept under an empty name, so count("") finds it.
  starts_.push_back({.time = e.time,
                     .voice = e.voice,
                     .source = e.source,
                     .clip = e.clip ? e.clip->name() : std::string(),
                     .position = e.position,
                     .gain = e.gain,
                     .pitch = e.pitch,
                     .loop = e.loop,
                     .one_shot = e.one_shot});
}

void RecordingOutput::voice_stopped(const VoiceStopped& e) {
  stops_.push_back(e);
}

std::size_t RecordingOutput::count(std::string_view clip) const {
  return static_cast<std::size_t>(std::count_if(starts_.begin(), starts_.end(),
                                                [&](const Start& s) { return s.clip == clip; }));
}

const VoiceStopped* RecordingOutput::stop_of(VoiceId voice) const {
  // The pointer leads into the vector: a later stop or clear() can invalidate it.
  auto it = std::find_if(stops_.begin(), stops_.end(),
                         [&](const VoiceStopped& s) { return s.voice == voice; });
  return it == stops_.end() ? nullptr : &*it;
}

void RecordingOutput::clear() {
  starts_.clear();
  stops_.clear();
}

}  // namespace engine
