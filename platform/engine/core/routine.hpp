#pragma once
// Routines: C++20 coroutines that run across frames on the main thread.
//
//   engine::Routine Door::open() {
//     co_await engine::wait_seconds(2.f);   // game time: frozen at time scale 0
//     co_await engine::next_frame();
//     co_await engine::wait_for(start_routine("fade", fade()));
//   }
//
// A routine that resumes every frame for many owners may name the fields it
// reads each time (co_await engine::reads(&a, &b)): the runner then asks for
// them a few routines ahead, so that a long list of waiters does not stall on
// each owner's memory in turn. It changes nothing else.
//
// Starting a routine runs it at once up to its first wait. Routines belong to
// their behaviour: stopped by name or all at once, and when the behaviour's
// object stops being active. Frames come from a pool so steady-state frames
// allocate nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool valid() const { return generation != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Routine };

// Pooled storage for coroutine frames: size classes of 64 bytes up to 4 KiB.
void* routine_frame_alloc(std::size_t size);
void routine_frame_free(void* p, std::size_t size);
std::size_t routine_pool_cached_bytes();

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float wait_seconds = 0.f;
    RoutineId wait_routine{};
    std::exception_ptr error;
    // Memory the routine reads each time it resumes (fields of its owner), which the runner
    // asks for a few routines ahead of it; set with co_await engine::reads(...).
    const void* hot[2] = {nullptr, nullptr};

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return routine_frame_alloc(size); }
    static void operator delete(void* p, std::size_t size) { routine_frame_free(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Hands the coroutine over to the runner.
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().wait_seconds = seconds;
  }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};
struct WaitRoutine {
  RoutineId id;
  bool await_ready() const noexcept { return !id.valid(); }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Routine;
    h.promise().wait_routine = id;
  }
  void await_resume() const noexcept {}
};

// Names what the routine reads on every resumption; does not wait.
struct Reads {
  const void* first;
  const void* second;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const noexcept {
    h.promise().hot[0] = first;
    h.promise().hot[1] = second;
    return false;  // go straight on
  }
  void await_resume() const noexcept {}
};

inline Reads reads(const void* first, const void* second = nullptr) {
  return {first, second};
}

inline WaitSeconds wait_seconds(float s) {
  return {s};
}
inline NextFrame next_frame() {
  return {};
}
inline WaitRoutine wait_for(RoutineId id) {
  return {id};
}

}  // namespace engine
