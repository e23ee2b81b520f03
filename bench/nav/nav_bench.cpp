#include <benchmark/benchmark.h>

#include "bench/nav/level_fixture.hpp"
#include "platform/engine/nav/nav_mesh_builder.hpp"

namespace {

// First bake of a level-sized environment, without the cache.
void BM_BakeLevel(benchmark::State& state) {
  const bench_nav::Level level = bench_nav::make_level();
  double total_ms = 0.0;
  int polygons = 0;
  for (auto _ : state) {
    engine::NavBakeResult result = engine::NavMeshBuilder::bake(level.geometry);
    if (!result.mesh) {
      state.SkipWithError(result.error.c_str());
      return;
    }
    total_ms += result.mesh->bake_ms();
    polygons = result.mesh->polygon_count();
    benchmark::DoNotOptimize(result);
  }
  state.counters["bake_ms"] = total_ms / static_cast<double>(state.iterations());
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
