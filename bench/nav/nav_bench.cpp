// Navigation benchmarks: the first bake of a level-sized environment, and herds of agents
// chasing one moving target, timed against a bare crowd doing the same requests.
//
// Run: bench_nav --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/common/paired_frames.hpp"
#include "bench/nav/bare_crowd.hpp"
#include "bench/nav/level_fixture.hpp"
#include "platform/engine/nav/nav_mesh_builder.hpp"
#include "platform/engine/nav/nav_world.hpp"

namespace {

using bench_common::Clock;
using bench_common::ms_since;

// First bake of a level-sized environment, without the cache.
void BM_BakeLevel(benchmark::State& state) {
  const bench_nav::Level level = bench_nav::make_level();
  engine::NavBakeSettings settings;
  settings.bake_threads = static_cast<int>(state.range(0));
  double total_ms = 0.0;
  int polygons = 0;
  for (auto _ : state) {
    engine::NavBakeResult result = engine::NavMeshBuilder::bake(level.geometry, settings);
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
BENCHMARK(BM_BakeLevel)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

std::shared_ptr<const engine::NavMesh> level_mesh() {
  static const bench_nav::Level level = bench_nav::make_level();
  static const std::shared_ptr<const engine::NavMesh> mesh =
      engine::NavMeshBuilder::bake(level.geometry).mesh;
  return mesh;
}

// The player: a lap of 60 m radius round the middle of the level at 4 m/s.
glm::vec3 target_at(float t) {
  const float a = t * 4.0f / 60.0f;
  const float x = 60.0f * std::cos(a), z = 60.0f * std::sin(a);
  return glm::vec3(x, bench_nav::hill_height(x + 128.0f, z + 128.0f), z);
}

// `count` agents spread over the level, each placed in both the world and the bare crowd.
std::vector<engine::AgentId> spread(engine::NavWorld& world, bench_nav::BareCrowd& bare,
                                    int count) {
  engine::AgentParams params;
  params.speed = 5.0f;
  std::vector<engine::AgentId> ids;
  std::uint32_t seed = 11;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  while (static_cast<int>(ids.size()) < count) {
    const float x = -120.0f + 240.0f * next(), z = -120.0f + 240.0f * next();
    const auto p = world.sample_position(
        glm::vec3(x, bench_nav::hill_height(x + 128.0f, z + 128.0f), z), 1.0f);
    if (!p) continue;  // inside an obstacle
    ids.push_back(world.add_agent(*p, params));
    bare.add(*p, params);
  }
  return ids;
}

// N agents spread over the level chase the target for 10 s at 60 frames a second; each frame
// every agent is sent to the target's current position (the worst a caller can do). Ours and
// the bare crowd take turns frame by frame, from the same start.
void BM_Chase(benchmark::State& state) {
  const auto mesh = level_mesh();
  if (!mesh) {
    state.SkipWithError("level bake failed");
    return;
  }
  const engine::NavWorldSettings settings;
  engine::NavWorld world(mesh, settings);
  bench_nav::BareCrowd bare(*mesh, settings);
  const std::vector<engine::AgentId> ids = spread(world, bare, static_cast<int>(state.range(0)));

  const float dt = 1.0f / 60.0f;
  bench_common::FrameTimes ours, bare_times;
  int frame = 0;
  for (auto _ : state) {
    const glm::vec3 target = target_at(static_cast<float>(frame) * dt);
    bench_common::time_pair(
        frame, ours,
        [&] {
          for (engine::AgentId id : ids) world.set_destination(id, target);
          world.update(dt);
        },
        bare_times,
        [&] {
          bare.chase(target);
          bare.update(dt);
        });
    ++frame;
  }
  state.counters["agent_frame_ms_mean"] = ours.mean_ms();
  state.counters["agent_frame_ms_max"] = ours.max_ms;
  state.counters["bare_crowd_frame_ms_mean"] = bare_times.mean_ms();
  state.counters["bare_crowd_frame_ms_max"] = bare_times.max_ms;
  state.counters["overhead_pct"] = ours.overhead_pct(bare_times);
}
BENCHMARK(BM_Chase)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->ArgName("agents")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// A calm herd's crowd: 1,000 agents over the level, three in four standing where they were
// put, the rest chasing the target as above. Standing agents rest out of the crowd's step in
// ours and are stepped every frame by the bare crowd.
void BM_StandingHerd(benchmark::State& state) {
  const auto mesh = level_mesh();
  if (!mesh) {
    state.SkipWithError("level bake failed");
    return;
  }
  const engine::NavWorldSettings settings;
  engine::NavWorld world(mesh, settings);
  bench_nav::BareCrowd bare(*mesh, settings);
  const std::vector<engine::AgentId> ids = spread(world, bare, 1000);
  constexpr std::size_t kStep = 4;  // every fourth agent walks

  const float dt = 1.0f / 60.0f;
  bench_common::FrameTimes ours, bare_times;
  int frame = 0;
  for (auto _ : state) {
    const glm::vec3 target = target_at(static_cast<float>(frame) * dt);
    bench_common::time_pair(
        frame, ours,
        [&] {
          for (std::size_t i = kStep - 1; i < ids.size(); i += kStep)
            world.set_destination(ids[i], target);
          world.update(dt);
        },
        bare_times,
        [&] {
          bare.chase(target, kStep - 1, kStep);
          bare.update(dt);
        });
    ++frame;
  }
  state.counters["agent_frame_ms_mean"] = ours.mean_ms();
  state.counters["bare_crowd_frame_ms_mean"] = bare_times.mean_ms();
  state.counters["overhead_pct"] = ours.overhead_pct(bare_times);
  state.counters["resting"] = static_cast<double>(world.resting_count());
}
BENCHMARK(BM_StandingHerd)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
