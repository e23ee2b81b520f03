/*
 * Copies each line to the optional capture first, then passes it to the sinks in turn; one
 * process-wide instance stands behind log_line.
 */
#include "platform/engine/log/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(std::string_view line) {
  ++line_count_;
  if (capture_on_) captured_.emplace_back(line);
  // Index loop: a sink may add or remove sinks while it runs.
  for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(line);
}

int Log::add_sink(Sink sink) {
  const int id = next_id_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

// An unknown id removes nothing, and ids come from a rising counter, so later sinks get new ones.
void Log::remove_sink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

Log& debug_log() {
  static Log log;
  return log;
}

void log_line(std::string_view line) {
  debug_log().write(line);
}

Log::Sink stderr_sink() {
  return [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  };
}

}  // namespace engine
