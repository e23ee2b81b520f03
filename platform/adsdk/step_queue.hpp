#pragma once
// Timed steps of the network: each is due at a moment of unscaled time and runs
// from run_due(), in due order, then in the order the steps were made.
//
// Steps pushed while run_due() runs wait for the next call even when they are
// already due; that keeps every delivery out of the call that caused it and
// keeps a handler that answers an event with a new request from recursing.

#include <compare>
#include <cstdint>
#include <functional>
#include <map>

namespace adsdk {

// Due times come from sums of frame steps (1/60 s does not add up exactly), so
// a step counts as due this close to the current time.
inline constexpr double kDueTolerance = 1e-9;  // seconds

class StepQueue {
 public:
  // Receives the step's own due time, so that steps it schedules keep exact
  // spacing whatever the frame length.
  using Action = std::function<void(double due)>;

  void push(double due, Action action);

  // Returns the number of steps run.
  std::size_t run_due(double now);

  std::size_t size() const { return steps_.size(); }

 private:
  struct Key {
    double due;
    std::uint64_t made;
    auto operator<=>(const Key&) const = default;
  };
  std::map<Key, Action> steps_;
  std::uint64_t next_made_ = 0;
};

}  // namespace adsdk
