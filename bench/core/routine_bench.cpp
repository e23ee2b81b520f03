// Routines against a hand-written state machine doing the same work: a
// two-step sequence that waits a frame between steps.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/core/world.hpp"

namespace {

class Host : public engine::Behaviour {
 public:
  int steps = 0;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Host>("Host").build();
    return info;
  }
  engine::Routine sequence() {
    for (;;) {
      ++steps;
      co_await engine::next_frame();
    }
  }
  engine::Routine one_shot() {
    ++steps;
    co_await engine::next_frame();
  }
};

// The same sequence written by hand as a behaviour with a state field,
// advanced by the frame loop's update: the usual alternative to a routine.
class Machine : public engine::Behaviour {
 public:
  int state = 0;
  int* steps = nullptr;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Machine>("Machine").build();
    return info;
  }
  void resume() {
    switch (state) {
      case 0:
        ++*steps;
        state = 1;
        break;
      default:
        ++*steps;
        state = 0;
        break;
    }
  }

 protected:
  void update() override { resume(); }
};

void BM_RoutineStart(benchmark::State& state) {
  engine::World world;
  Host& host = world.create_object("h").add_component<Host>();
  world.routines().reserve(1 << 16);
  std::size_t started = 0;
  double ns = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) host.start_routine("once", host.one_shot());
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    started += 1000;
    state.PauseTiming();
    world.routines().stop_all(host);
    world.routines().run_phase(0.0);  // drops the stopped ids from the wait lists
    state.ResumeTiming();
  }
  state.counters["routine_start_ns"] = ns / static_cast<double>(started);
}
BENCHMARK(BM_RoutineStart);

void BM_RoutineResume(benchmark::State& state) {
  engine::World world;
  Host& host = world.create_object("h").add_component<Host>();
  constexpr int kCount = 10'000;
  world.routines().reserve(kCount + 16);
  for (int i = 0; i < kCount; ++i) host.start_routine("seq", host.sequence());
  world.run_frame(0.f);
  double ns = 0;
  std::size_t resumes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.routines().run_phase(0.0);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    resumes += kCount;
  }
  state.counters["routine_resume_ns"] = ns / static_cast<double>(resumes);
}
BENCHMARK(BM_RoutineResume);

void BM_StateMachineResume(benchmark::State& state) {
  constexpr int kCount = 10'000;
  int steps = 0;
  engine::World world;
  for (int i = 0; i < kCount; ++i) world.create_object("m").add_component<Machine>().steps = &steps;
  world.run_frame(0.f);  // start them
  double ns = 0;
  std::size_t resumes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.run_frame(0.f);
    benchmark::DoNotOptimize(steps);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    resumes += kCount;
  }
  // A whole frame per resume, update and late-update passes included, as the
  // frame loop is what drives a hand-written machine.
  state.counters["state_machine_resume_ns"] = ns / static_cast<double>(resumes);
}
BENCHMARK(BM_StateMachineResume);

}  // namespace
