#pragma once
// Scheduled calls (phase 5): one of a behaviour's own operations, run after a
// delay of game time. Typed (a member function) and labelled with the
// operation's name so scripts, logs and the transcript can name it.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/label.hpp"

namespace engine {

class Behaviour;

class Scheduler {
 public:
  using Method = void (Behaviour::*)();
  // Runs one due call; the world wraps it with error handling and observers.
  using Invoke = std::function<void(Behaviour&, Method, Label)>;

  void schedule(Behaviour& target, Method method, Label label, double due);
  // Runs every call due by `now` that was made before this phase began, in
  // due order, then in the order they were made. Calls of gone behaviours are
  // dropped.
  template <class F>
  void run_phase(double now, F&& invoke) {
    const std::uint64_t phase_seq = seq_;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().seq < phase_seq) {
      const Call call = pop();
      if (Behaviour* b = call.target.get()) invoke(*b, call.method, call.label);
    }
  }

  void cancel(const Behaviour& target, Label label);
  void cancel_all(const Behaviour& target);
  bool pending(const Behaviour& target, Label label) const;
  std::size_t size() const { return heap_.size(); }
  void clear() { heap_.clear(); }
  // Drops calls whose behaviour is gone (after objects are removed).
  void purge_gone();
  void reserve(std::size_t n) { heap_.reserve(n); }

 private:
  struct Call {
    double due;
    std::uint64_t seq;
    Handle<Behaviour> target;
    Method method;
    Label label;
  };
  Call pop();
  std::vector<Call> heap_;  // min-heap on (due, seq)
  std::uint64_t seq_ = 0;
};

}  // namespace engine
