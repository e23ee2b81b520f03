// Query costs in a level-sized world. Each benchmark reports its cost per query in
// nanoseconds as a counter named after the query and its length.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/physics/level_world.hpp"

namespace engine::bench {
namespace {

constexpr std::size_t kProbeCount = 4096;

// Built on the first call and then shared by the benchmarks. Each one fetches the level and the
// probes before its loop, which keeps the building out of the timing.
const LevelWorld& level() {
  static const std::unique_ptr<LevelWorld> built = build_level_world();
  return *built;
}

const std::vector<Probe>& probes() {
  static const std::vector<Probe> list = ground_probes(*level().terrain, kProbeCount);
  return list;
}

// Per-query cost in ns, and how many hits a query found on average.
void report(benchmark::State& state, const char* name, double hits) {
  const auto n = static_cast<double>(state.iterations());
  // The rate divides n * 1e-9 by the elapsed seconds and the inversion turns that into nanoseconds
  // per query: a million queries in 0.5 s give 0.002, inverted 500.
  state.counters[name] =
      benchmark::Counter(n * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_query"] = benchmark::Counter(hits / n);
}

void ray_all_80m(benchmark::State& state) {
  const PhysicsWorld& world = level().world;
  const auto& list = probes();
  std::vector<RayHit> hits;
  // One buffer serves the whole run, with room for 64 hits made before timing starts.
  hits.reserve(64);
  std::size_t i = 0;
  double found = 0;
  for (auto _ : state) {
    // Wraps round after 4096 queries, so long runs repeat the same probes in the same order.
    const Probe& p = list[i++ % list.size()];
    found += static_cast<double>(world.raycast_all(p.origin, p.direction, 80.0f, kAllLayers, hits));
    benchmark::DoNotOptimize(hits.data());
  }
  report(state, "ray_all_ns_80m", found);
}
BENCHMARK(ray_all_80m);

void ray_closest_80m(benchmark::State& state) {
  const PhysicsWorld& world = level().world;
  const auto& list = probes();
  std::size_t i = 0;
  double found = 0;
  for (auto _ : state) {
    const Probe& p = list[i++ % list.size()];
    const auto hit = world.raycast_closest(p.origin, p.direction, 80.0f, kAllLayers);
    // Adds at most one per query, so hits_per_query here is the share of rays that hit something.
    found += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  report(state, "ray_closest_ns_80m", found);
}
BENCHMARK(ray_closest_80m);

void sphere_cast_10m(benchmark::State& state) {
  const PhysicsWorld& world = level().world;
  const auto& list = probes();
  std::size_t i = 0;
  double found = 0;
  for (auto _ : state) {
    const Probe& p = list[i++ % list.size()];
    // The same probes as the rays, swept with a 0.3 m radius over 10 m.
    const auto hit = world.sphere_cast(p.origin, 0.3f, p.direction, 10.0f, kAllLayers);
    found += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  report(state, "sphere_cast_ns_10m", found);
}
BENCHMARK(sphere_cast_10m);

}  // namespace
}  // namespace engine::bench
