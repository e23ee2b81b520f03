#pragma once
// The engine's one debug log: plain lines, fanned out to sinks (stderr, a file,
// the transcript) and to an in-memory capture that tests and scripts read.
// Single-threaded like the rest of the engine.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Writes one line (no trailing newline expected) to every sink and the capture.
  void write(std::string_view line);

  // Returns an id for remove_sink. Sinks run in the order they were added.
  int add_sink(Sink sink);
  void remove_sink(int id);

  // Capture keeps every line written since the last clear; off by default so a
  // long headless run does not grow without bound.
  void set_capture(bool on) { capture_on_ = on; }
  bool capture_on() const { return capture_on_; }
  const std::vector<std::string>& captured() const { return captured_; }
  void clear_capture() { captured_.clear(); }

  // Lines written in total, whether captured or not.
  std::size_t line_count() const { return line_count_; }

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  std::vector<std::string> captured_;
  bool capture_on_ = false;
  int next_id_ = 1;
  std::size_t line_count_ = 0;
};

// The process-wide log. The engine runs one thread, so there is one log.
Log& debug_log();

// Shorthand for debug_log().write(line).
void log_line(std::string_view line);

// A sink that writes each line to stderr.
Log::Sink stderr_sink();

}  // namespace engine
