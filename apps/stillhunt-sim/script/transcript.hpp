#pragma once
// The run's transcript: one JSON object a line, keys in a fixed order (frame,
// time, game_time, event, then the event's own fields), so that equal runs
// give equal files byte for byte.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace sim {

struct TranscriptStamp {
  std::int64_t frame = 0;
  double time = 0;       // unscaled seconds since the program started
  double game_time = 0;  // scaled seconds
};

struct LogEvent {
  std::string line;
};
struct StoreEvent {
  std::string key;
  std::int32_t value = 0;
};
struct SceneEvent {
  int index = 0;
};
struct ActiveEvent {
  std::string object;
  bool active = false;
};
// Scheduled calls and button presses.
struct CallEvent {
  std::string object;
  std::string operation;
};
// The ad network's requests, shows and events.
struct AdEvent {
  std::string what;
  std::string unit;
};

using TranscriptScalar = std::variant<std::int64_t, double, bool, std::string>;

struct TranscriptField {
  std::string key;
  TranscriptScalar value;
};

// Any other event: its name and its fields, written in the order given.
struct CustomEvent {
  std::string event;
  std::vector<TranscriptField> fields;
};

using TranscriptEvent =
    std::variant<LogEvent, StoreEvent, SceneEvent, ActiveEvent, CallEvent, AdEvent, CustomEvent>;

// One line of the transcript, without the line break.
std::string transcript_line(const TranscriptStamp& stamp, const TranscriptEvent& event);

class TranscriptWriter {
 public:
  // The stream must outlive the writer.
  explicit TranscriptWriter(std::ostream& out) : out_(out) {}

  void write(const TranscriptStamp& stamp, const TranscriptEvent& event);
  void flush() { out_.flush(); }

  // False once a write has failed (a full disk, a closed pipe).
  bool ok() const { return static_cast<bool>(out_); }
  std::size_t lines_written() const { return lines_; }

 private:
  std::ostream& out_;
  std::size_t lines_ = 0;
};

}  // namespace sim
