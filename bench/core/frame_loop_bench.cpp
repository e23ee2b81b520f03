// A steady-state frame of a busy world: 10,000 behaviours with a per-frame
// update, 10,000 routines in timed waits and 1,000 scheduled calls that
// re-arm themselves. Reports the cost of one update dispatch and the
// allocations per frame once the world has warmed up.

#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.hpp"
#include "platform/engine/core/world.hpp"

namespace {

class Ticker : public engine::Behaviour {
 public:
  int updates = 0;
  int calls = 0;
  float period = 1.f;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Ticker>("Ticker").build();
    return info;
  }
  void Rearm() {
    ++calls;
    invoke(&Ticker::Rearm, "Rearm", period);
  }
  engine::Routine pulse(float wait) {
    for (;;) {
      co_await engine::wait_seconds(wait);
      ++updates;
    }
  }

 protected:
  void update() override { ++updates; }
};

struct BusyWorld {
  engine::World world{7};
  std::vector<Ticker*> tickers;
  BusyWorld(int behaviours, int routines, int calls) {
    world.routines().reserve(static_cast<std::size_t>(routines) + 16);
    world.scheduler().reserve(static_cast<std::size_t>(calls) + 16);
    for (int i = 0; i < behaviours; ++i)
      tickers.push_back(&world.create_object("t").add_component<Ticker>());
    world.run_frame(1.f / 60);  // start everyone
    for (int i = 0; i < routines; ++i) {
      Ticker* t = tickers[static_cast<std::size_t>(i) % tickers.size()];
      t->start_routine("pulse", t->pulse(world.random().range_float(0.2f, 2.f)));
    }
    for (int i = 0; i < calls; ++i) {
      Ticker* t = tickers[static_cast<std::size_t>(i) % tickers.size()];
      t->period = world.random().range_float(0.1f, 1.f);
      t->invoke(&Ticker::Rearm, "Rearm", t->period);
    }
    for (int i = 0; i < 240; ++i) world.run_frame(1.f / 60);  // warm up every container
  }
};

void BM_FrameLoop(benchmark::State& state) {
  BusyWorld busy(10'000, 10'000, 1'000);
  const std::uint64_t allocs_before = bench::allocations();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    busy.world.run_frame(1.f / 60);
    ++frames;
  }
  const double allocs = static_cast<double>(bench::allocations() - allocs_before);
  state.counters["allocs_per_frame"] = allocs / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// Update dispatch alone: 10,000 behaviours, nothing else in the world.
void BM_UpdateDispatch(benchmark::State& state) {
  BusyWorld busy(10'000, 0, 0);
  std::uint64_t frames = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    busy.world.run_frame(1.f / 60);
    ++frames;
  }
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  state.counters["ns_per_update"] = ns / static_cast<double>(frames * 10'000);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
