#include "platform/engine/core/routine_runner.hpp"

#include <algorithm>
#include <cassert>

#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/prefetch.hpp"

namespace engine {
namespace {
// Frame waiters ahead of the one resuming whose entry, coroutine frame, and then the state it
// names, are asked for: far enough for a fetch to land, near enough to still be cached.
constexpr std::size_t kEntryAhead = 48;
constexpr std::size_t kFrameAhead = 32;
constexpr std::size_t kStateAhead = 16;

bool later(const auto& a, const auto& b) {
  return a.wake != b.wake ? a.wake > b.wake : a.seq > b.seq;
}
}  // namespace

RoutineRunner::~RoutineRunner() {
  stop_everything();
}

void RoutineRunner::reserve(std::size_t n) {
  entries_.reserve(n);
  free_.reserve(n);
  frame_waiters_.reserve(n);
  frame_scratch_.reserve(n);
  timed_.reserve(n);
}

void RoutineRunner::expect(std::size_t n) {
  expected_ += n;
  // At least doubling, so that a scene of many behaviours announcing theirs one by one
  // reallocates a few times, not once each.
  if (entries_.capacity() < expected_) reserve(std::max(expected_, 2 * entries_.capacity()));
}

RoutineRunner::Entry* RoutineRunner::entry(RoutineId id) {
  if (id.index >= entries_.size()) return nullptr;
  Entry& e = entries_[id.index];
  return (e.generation == id.generation && e.handle) ? &e : nullptr;
}
const RoutineRunner::Entry* RoutineRunner::entry(RoutineId id) const {
  return const_cast<RoutineRunner*>(this)->entry(id);
}

bool RoutineRunner::running(RoutineId id) const {
  return entry(id) != nullptr;
}

RoutineId RoutineRunner::start(Behaviour& owner, Label name, Routine routine, double now) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({});
  }
  Entry& e = entries_[index];
  e.handle = h;
  e.owner = &owner;
  e.name = name;
  e.running_now = false;
  e.stop_requested = false;
  ++live_;
  const RoutineId id{index, e.generation};
  resume_entry(e, id, now);
  return entries_[index].generation == id.generation ? id : RoutineId{};
}

void RoutineRunner::resume(RoutineId id, double now) {
  if (Entry* e = entry(id)) resume_entry(*e, id, now);
}

void RoutineRunner::resume_entry(Entry& first, RoutineId id, double now) {
  Entry* e = &first;
  Routine::Handle h = e->handle;
  auto& promise = h.promise();
  promise.wait = WaitKind::None;
  e->running_now = true;
  h.resume();
  // entries_ may have grown while it ran (it may start routines): look up again.
  e = &entries_[id.index];
  e->running_now = false;
  if (promise.error) [[unlikely]] {
    std::exception_ptr err = std::exchange(promise.error, nullptr);
    try {
      std::rethrow_exception(err);
    } catch (const MissingReference& ex) {
      report_(e->owner, e->name, ex.what());
    }
    finish(id);
    return;
  }
  if (h.done() || e->stop_requested) [[unlikely]] {
    finish(id);
    return;
  }
  file_wait(id, now);
}

void RoutineRunner::file_wait(RoutineId id, double now) {
  auto& p = entries_[id.index].handle.promise();
  switch (p.wait) {
    case WaitKind::Seconds:
      timed_.push_back({now + static_cast<double>(p.wait_seconds), seq_++, id});
      std::push_heap(timed_.begin(), timed_.end(), [](auto& a, auto& b) { return later(a, b); });
      break;
    case WaitKind::NextFrame:
    case WaitKind::Routine:
    case WaitKind::None:  // a bare co_await of something else: treat as next frame
      frame_waiters_.push_back(id);
      break;
  }
}

void RoutineRunner::finish(RoutineId id) {
  Entry& e = entries_[id.index];
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.owner = nullptr;
  if (++e.generation == 0) e.generation = 1;
  free_.push_back(id.index);
  --live_;
}

void RoutineRunner::run_phase(double now) {
  // Frame waiters: a snapshot, so a routine that waits a frame again runs next frame.
  frame_scratch_.clear();
  std::swap(frame_scratch_, frame_waiters_);
  const std::size_t n = frame_scratch_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Three steps ahead: the runner's entry, then the coroutine frame it holds, later (once it
    // is here) its owner and what it names. Hints only: an entry that ended or was reused since is
    // harmless to ask for.
    if (i + kEntryAhead < n) prefetch_lines(&entries_[frame_scratch_[i + kEntryAhead].index], 1);
    if (i + kFrameAhead < n) {
      const Entry& a = entries_[frame_scratch_[i + kFrameAhead].index];
      if (a.handle) prefetch_lines(a.handle.address(), 2);
    }
    if (i + kStateAhead < n) {
      const Entry& a = entries_[frame_scratch_[i + kStateAhead].index];
      if (a.handle) {
        const auto& hp = a.handle.promise();
        prefetch_lines(a.owner, 1);
        if (hp.hot[0] != nullptr) prefetch_lines(hp.hot[0], 1);
        if (hp.hot[1] != nullptr) prefetch_lines(hp.hot[1], 1);
      }
    }
    const RoutineId id = frame_scratch_[i];
    Entry* e = entry(id);
    if (e == nullptr) continue;
    auto& p = e->handle.promise();
    if (p.wait == WaitKind::Routine && running(p.wait_routine)) {
      frame_waiters_.push_back(id);
      continue;
    }
    resume_entry(*e, id, now);
  }
  // Timed waits due now, filed before this phase began.
  const std::uint64_t phase_seq = seq_;
  auto cmp = [](auto& a, auto& b) { return later(a, b); };
  while (!timed_.empty() && timed_.front().wake <= now && timed_.front().seq < phase_seq) {
    std::pop_heap(timed_.begin(), timed_.end(), cmp);
    const RoutineId id = timed_.back().id;
    timed_.pop_back();
    resume(id, now);
  }
}

void RoutineRunner::stop(RoutineId id) {
  Entry* e = entry(id);
  if (e == nullptr) return;
  if (e->running_now) {
    e->stop_requested = true;  // ends when it next waits
    return;
  }
  finish(id);
}

void RoutineRunner::stop_named(const Behaviour& owner, Label name) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.handle && e.owner == &owner && e.name == name) stop(RoutineId{i, e.generation});
  }
}

void RoutineRunner::stop_all(const Behaviour& owner) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.handle && e.owner == &owner) stop(RoutineId{i, e.generation});
  }
}

void RoutineRunner::stop_everything() {
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].handle) finish(RoutineId{i, entries_[i].generation});
  frame_waiters_.clear();
  timed_.clear();
}

}  // namespace engine
