#pragma once
// The record of a run: what came into the world from outside, frame by frame,
// so that a replay can feed the same things at the same frames and give the
// same transcript. A small text format, one line each:
//
//   stillhunt-sim record 1 seed 7 fps 60 scene 0 ads normal
//   12 key Escape down ; button Pause down
//   13 key Escape up ; store set Coins 500
//   40 mouse 0 down ; pointer 960 540
//   end 300
//
// A frame line holds the frame number and the events fed before that frame ran,
// in the order they were fed, separated by " ; ". Events are written as script
// commands (key, button, axis, store set, set, call, ads) plus "mouse B down|up" and
// "pointer X Y". The last line gives the number of frames the run ran.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "apps/stillhunt-sim/script/script_error.hpp"

namespace sim {

inline constexpr int kRecordVersion = 1;

struct RecordHeader {
  int version = kRecordVersion;
  std::uint64_t seed = 1;
  int fps = 60;
  int scene = 0;
  std::string ads = "normal";

  bool operator==(const RecordHeader&) const = default;
};

struct MouseFeed {
  int button = 0;
  bool held = false;
  bool operator==(const MouseFeed&) const = default;
};
struct PointerFeed {
  glm::vec2 pixels{0.f};
  bool operator==(const PointerFeed&) const = default;
};

using RecordedEvent = std::variant<Command, MouseFeed, PointerFeed>;

struct RecordedFrame {
  std::uint64_t frame = 0;  // the events were fed before this frame ran
  int line = 0;             // in the record file, for messages
  std::vector<RecordedEvent> events;
};

struct Recording {
  RecordHeader header;
  std::vector<RecordedFrame> frames;  // frame numbers strictly increasing
  std::uint64_t end_frame = 0;        // frames the recorded run ran
};

// One event in the record's text form.
std::string record_text(const RecordedEvent& event);

class RecordWriter {
 public:
  // The stream must outlive the writer; the header is written at once.
  RecordWriter(std::ostream& out, const RecordHeader& header);

  // An event fed before `frame` runs. Frames never go back.
  void note(std::uint64_t frame, const RecordedEvent& event);
  // Writes what is pending and the end line.
  void finish(std::uint64_t frames_run);

  bool ok() const { return static_cast<bool>(out_); }

 private:
  void flush_line();

  std::ostream& out_;
  std::uint64_t frame_ = 0;
  std::string line_;
};

// Every problem is a ScriptError with the record's line number.
Result<Recording> read_recording(std::string_view text);

}  // namespace sim
