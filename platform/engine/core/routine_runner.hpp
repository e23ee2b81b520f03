#pragma once
// Runs the world's routines (phase 6 of the frame): first those waiting a
// frame or on another routine, then those whose timed wait is due by game
// time, in due order and then in the order they began waiting.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/label.hpp"
#include "platform/engine/core/routine.hpp"

namespace engine {

class Behaviour;

class RoutineRunner {
 public:
  // Called when a routine ends with an engine error: one log line.
  using ErrorReport = std::function<void(const Behaviour*, Label, const char* what)>;
  explicit RoutineRunner(ErrorReport report) : report_(std::move(report)) {}
  ~RoutineRunner();

  // Runs the routine at once to its first wait. Returns an empty id when it
  // finished without waiting.
  RoutineId start(Behaviour& owner, Label name, Routine routine, double now);
  // Phase 6.
  void run_phase(double now);

  bool running(RoutineId id) const;
  void stop(RoutineId id);
  void stop_named(const Behaviour& owner, Label name);
  void stop_all(const Behaviour& owner);
  void stop_everything();
  std::size_t live_count() const { return live_; }
  void reserve(std::size_t n);
  // A behaviour that will run up to `n` routines at once says so as it is set up: the runner
  // keeps room for every routine so announced, so that a scene whose behaviours run more at
  // once than ever before (a herd closing in, all striking) grows nothing mid-play.
  void expect(std::size_t n);

 private:
  struct Entry {
    Routine::Handle handle{};
    const Behaviour* owner = nullptr;
    Label name;
    std::uint32_t generation = 1;
    bool running_now = false;  // inside resume: destroy after it returns
    bool stop_requested = false;
  };
  struct Timed {
    double wake;
    std::uint64_t seq;
    RoutineId id;
  };
  void resume(RoutineId id, double now);
  void resume_entry(Entry& e, RoutineId id, double now);
  void file_wait(RoutineId id, double now);
  void finish(RoutineId id);
  Entry* entry(RoutineId id);
  const Entry* entry(RoutineId id) const;

  ErrorReport report_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::vector<RoutineId> frame_waiters_;
  std::vector<RoutineId> frame_scratch_;
  std::vector<Timed> timed_;  // min-heap on (wake, seq)
  std::uint64_t seq_ = 0;
  std::size_t live_ = 0;
  std::size_t expected_ = 0;
};

}  // namespace engine
