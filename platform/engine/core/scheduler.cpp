/*
 * Keeps delayed calls to behaviours in a binary heap, earliest due first. schedule pushes and
 * run_phase takes from the front through pop, while the cancelling methods erase in place and
 * rebuild the heap.
 */
#include "platform/engine/core/scheduler.hpp"

#include <algorithm>

#include "platform/engine/core/behaviour.hpp"

namespace engine {
namespace {
// True when a runs after b. The standard heap calls put the largest in front, so this reversed
// order puts the earliest there: of two calls due at 2 with seq 3 and 5, seq 3 leads.
bool later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

void Scheduler::schedule(Behaviour& target, Method method, Label label, double due) {
  heap_.push_back({due, seq_++, Handle<Behaviour>(&target), method, label});
  std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

Scheduler::Call Scheduler::pop() {
  // Moves the earliest call to the back; heap_ must not be empty.
  std::pop_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
  const Call call = heap_.back();
  heap_.pop_back();
  return call;
}

void Scheduler::cancel(const Behaviour& target, Label label) {
  const auto n = std::erase_if(
      heap_, [&](const Call& c) { return c.target.get() == &target && c.label == label; });
  // Erasing can break the heap order, so rebuild if anything went.
  if (n > 0)
    std::make_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::cancel_all(const Behaviour& target) {
  const auto n = std::erase_if(heap_, [&](const Call& c) { return c.target.get() == &target; });
  if (n > 0)
    std::make_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::purge_gone() {
  const auto n = std::erase_if(heap_, [](const Call& c) { return !c.target.alive(); });
  if (n > 0)
    std::make_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

bool Scheduler::pending(const Behaviour& target, Label label) const {
  return std::any_of(heap_.begin(), heap_.end(),
                     [&](const Call& c) { return c.target.get() == &target && c.label == label; });
}

}  // namespace engine
