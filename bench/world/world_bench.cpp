// The scene components at work in a whole frame loop: agents chasing one moving target
// through their NavAgent components, and sight rays through the PhysicsSystem among moving
// colliders. Each reports the cost per frame (or per ray) against the bare layer doing the
// same work, so the components' own share shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/common/paired_frames.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace {

using bench_common::Clock;
using bench_common::ms_since;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSamples = 129;  // a 128 m square, a sample every metre
constexpr float kHalf = 64.0f;

float hill(float x, float z) {
  return 2.0f * std::sin(x * 0.06f) * std::cos(z * 0.05f) + std::sin((x + z) * 0.13f);
}

struct Lcg {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Hilly ground with boxes and posts carved out of it, built as a scene builds it.
void build_level(engine::World& world) {
  engine::World::BuildScope scope(world);
  auto field = std::make_shared<engine::Heightfield>();
  field->width = kSamples;
  field->depth = kSamples;
  field->origin = {-kHalf, 0.0f, -kHalf};
  field->heights.resize(static_cast<std::size_t>(kSamples) * kSamples);
  for (int z = 0; z < kSamples; ++z)
    for (int x = 0; x < kSamples; ++x)
      field->heights[static_cast<std::size_t>(z) * kSamples + x] =
          hill(static_cast<float>(x) - kHalf, static_cast<float>(z) - kHalf);
  world.create_object("terrain").add_component<engine::Collider>().shape =
      engine::HeightfieldShape{field};

  Lcg rng{7};
  for (int i = 0; i < 120; ++i) {
    engine::SceneObject& g = world.create_object("prop");
    const float x = -60.0f + 120.0f * rng.next(), z = -60.0f + 120.0f * rng.next();
    g.transform().set_position({x, field->height_at(x + kHalf, z + kHalf) + 1.0f, z});
    g.transform().set_rotation(glm::angleAxis(6.28f * rng.next(), glm::vec3(0, 1, 0)));
    auto& c = g.add_component<engine::Collider>();
    c.is_static = true;
    c.nav_role = engine::NavRole::carve;
    if (i % 3 == 0)
      c.shape = engine::CylinderShape{0.3f + rng.next(), 2.0f};
    else
      c.shape = engine::BoxShape{{0.4f + 1.5f * rng.next(), 1.0f, 0.4f + 1.5f * rng.next()}};
  }
}

// The player: a lap of 40 m radius at 4 m/s.
glm::vec3 target_at(float t) {
  const float a = t * 4.0f / 40.0f;
  const float x = 40.0f * std::cos(a), z = 40.0f * std::sin(a);
  return {x, hill(x, z), z};
}

// N agents spread over the level, each sent every frame to where the target is now (the worst
// a behaviour can do), and the frame loop run around them. The bare world on the same mesh
// does the same with the same agents, frame by frame in turn.
void BM_ChaseThroughComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(3);
  build_level(world);
  engine::NavigationSystem& nav = world.system<engine::NavigationSystem>();
  engine::NavWorld& shared = nav.ensure_world();
  if (shared.mesh() == nullptr) {
    state.SkipWithError("level bake failed");
    return;
  }
  engine::NavWorld bare(shared.mesh());

  std::vector<engine::NavAgent*> agents;
  std::vector<engine::AgentId> bare_ids;
  Lcg rng{11};
  engine::AgentParams params;
  params.speed = 5.0f;
  while (static_cast<int>(agents.size()) < count) {
    const float x = -60.0f + 120.0f * rng.next(), z = -60.0f + 120.0f * rng.next();
    const auto p = shared.sample_position({x, hill(x, z), z}, 1.0f);
    if (!p) continue;  // inside a prop
    engine::SceneObject& g = world.create_object("wolf");
    g.transform().set_position(*p);
    auto& a = g.add_component<engine::NavAgent>();
    a.speed = params.speed;
    agents.push_back(&a);
    bare_ids.push_back(bare.add_agent(*p, params));
  }

  bench_common::FrameTimes ours, bare_times;
  int frame = 0;
  for (auto _ : state) {
    const glm::vec3 target = target_at(static_cast<float>(frame) * kDt);
    bench_common::time_pair(
        frame, ours,
        [&] {
          for (engine::NavAgent* a : agents) a->set_destination(target);
          world.run_frame(kDt);
        },
        bare_times,
        [&] {
          for (engine::AgentId id : bare_ids) bare.set_destination(id, target);
          bare.update(kDt);
        });
    ++frame;
  }
  state.counters["frame_ms_mean"] = ours.mean_ms();
  state.counters["frame_ms_max"] = ours.max_ms;
  state.counters["bare_world_frame_ms_mean"] = bare_times.mean_ms();
  state.counters["overhead_pct"] = ours.overhead_pct(bare_times);
}
BENCHMARK(BM_ChaseThroughComponents)
    ->Arg(20)
    ->Arg(100)
    ->Arg(500)
    ->ArgName("agents")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// Sight rays as the animals cast them, through the PhysicsSystem while N colliders move every
// frame: the first ray of a frame hands the moved ones to the physics world, the rest find
// them current. Against the same rays sent straight to the physics world afterwards.
void BM_SightRaysAmongMovers(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  constexpr int kRaysPerFrame = 32;
  constexpr std::uint32_t kSightMask =
      (1u << 0) | (1u << 10) | (1u << 11) | (1u << 13) | (1u << 20);
  engine::World world(5);
  build_level(world);
  std::vector<engine::SceneObject*> moving;
  Lcg rng{13};
  {
    engine::World::BuildScope scope(world);
    for (int i = 0; i < movers; ++i) {
      engine::SceneObject& g = world.create_object("boar");
      g.set_layer(11);
      const float x = -50.0f + 100.0f * rng.next(), z = -50.0f + 100.0f * rng.next();
      g.transform().set_position({x, hill(x, z) + 1.0f, z});
      g.add_component<engine::Collider>().shape = engine::CapsuleShape{0.5f, 1.6f};
      moving.push_back(&g);
    }
  }
  engine::PhysicsSystem& physics = world.system<engine::PhysicsSystem>();
  std::vector<glm::vec3> from(kRaysPerFrame), to(kRaysPerFrame);
  for (int i = 0; i < kRaysPerFrame; ++i) {
    const float x = -50.0f + 100.0f * rng.next(), z = -50.0f + 100.0f * rng.next();
    from[i] = {x, hill(x, z) + 0.4f, z};
    const float tx = -50.0f + 100.0f * rng.next(), tz = -50.0f + 100.0f * rng.next();
    to[i] = {tx, hill(tx, tz) + 0.4f, tz};
  }
  std::vector<engine::RaycastHit> hits;
  std::vector<engine::RayHit> bare_hits;
  double ours_ns = 0.0, bare_ns = 0.0;
  std::size_t found = 0;
  int frame = 0;
  for (auto _ : state) {
    const float step = 0.05f * static_cast<float>(frame % 2 == 0 ? 1 : -1);
    for (engine::SceneObject* g : moving) g->transform().translate({step, 0.0f, step});
    auto start = Clock::now();
    for (int i = 0; i < kRaysPerFrame; ++i)
      found += physics.raycast_all(from[i], to[i] - from[i], glm::distance(from[i], to[i]),
                                   kSightMask, hits);
    ours_ns += ms_since(start) * 1e6;
    start = Clock::now();
    for (int i = 0; i < kRaysPerFrame; ++i)
      found += physics.physics_world().raycast_all(
          from[i], to[i] - from[i], glm::distance(from[i], to[i]), kSightMask, bare_hits);
    bare_ns += ms_since(start) * 1e6;
    ++frame;
  }
  benchmark::DoNotOptimize(found);
  const double rays = static_cast<double>(frame) * kRaysPerFrame;
  state.counters["ray_ns"] = ours_ns / rays;
  state.counters["bare_ray_ns"] = bare_ns / rays;
  state.counters["overhead_pct"] = 100.0 * (ours_ns - bare_ns) / bare_ns;
}
BENCHMARK(BM_SightRaysAmongMovers)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("movers")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
