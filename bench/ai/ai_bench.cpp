// The animals at scale. Stampede: 1,000 animals on a 512 m level all going for
// the player, with every phase of the frame running (routines, sight rays,
// registry searches, navigation, animation, headless audio); against the
// floor of the same crowd driven bare on the same mesh plus as many sight
// rays, cast straight into the physics world, as the animals cast that frame.
// The floor's agents start where the animals stand when the timing starts, so
// both crowds are in the same phase of the chase: closing in after 20 s,
// packed round the player after 60 s. A second floor whose agents start where
// the animals were placed (still on the whole way in while timed) is kept
// for comparison with earlier figures.
// Calm herd: 1,000 animals standing watch or patrolling, the player far off.
// Allocations are counted over the steady stampede's frames. Both report where
// their timed frames went, phase by phase (phase_ms_<phase>, calm_phase_ms_<phase>).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/common/paired_frames.hpp"
#include "bench/core/alloc_counter.hpp"
#include "bench/nav/bare_crowd.hpp"
#include "game/ai/ai.hpp"
#include "game/level/animal_gait.hpp"
#include "herd.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/heap_pages.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace {

using bench_ai::kDt;
constexpr int kAnimals = 1000;
// The stampede is timed once the crowd has closed round the player (the
// argument, in seconds: at 20 s most of it is still closing in, at 60 s it
// has settled); the calm herd once its patrols are under way (5 s).
constexpr int kCalmSettleFrames = 300;
constexpr std::uint32_t kSightMask = (1u << 0) | (1u << 10) | (1u << 11) | (1u << 13) | (1u << 20);

// Where the timed frames went, phase by phase: `<prefix><phase>` in milliseconds a
// frame, for the phases that took a microsecond or more.
void report_phases(benchmark::State& state, const engine::PhaseTimes& t, const char* prefix) {
  for (std::size_t p = 0; p < engine::PhaseTimes::kCount; ++p)
    if (t.mean_ms(p) >= 0.001)
      state.counters[std::string(prefix) + engine::PhaseTimes::kNames[p]] = t.mean_ms(p);
}

void BM_Stampede(benchmark::State& state) {
  const int settle_frames = static_cast<int>(state.range(0)) * 60;
  auto herd = bench_ai::make_herd(bench_ai::Mood::stampede, kAnimals, 17);
  engine::World& world = *herd->world;
  auto& nav = world.system<engine::NavigationSystem>();
  auto& physics = world.system<engine::PhysicsSystem>();
  const auto mesh = nav.mesh();
  if (mesh == nullptr) {
    state.SkipWithError("the level's bake failed");
    return;
  }
  for (int f = 0; f < settle_frames; ++f) world.run_frame(kDt);

  // The floor: the same animals' agents in a bare crowd on the same mesh, at
  // their running speed, all sent to the player every frame; one where the
  // animals stand now, one where they were placed.
  engine::NavWorldSettings settings;
  bench_nav::BareCrowd bare(*mesh, settings);
  bench_nav::BareCrowd bare_from_start(*mesh, settings);
  for (std::size_t i = 0; i < herd->animals.size(); ++i) {
    engine::AgentParams p;
    p.speed = herd->animals[i]->runSpeed;
    p.acceleration = 60.f;
    bare.add(herd->animals[i]->transform().position(), p);
    bare_from_start.add(herd->starts[i], p);
  }
  std::vector<engine::RayHit> bare_hits;
  std::uint64_t rays_last_frame = 0, rays_max = 0, rays_total = 0;
  std::size_t found = 0;

  bench_common::FrameTimes ours, floor, floor_from_start;
  engine::PhaseTimes phases;
  world.time_phases(&phases);
  std::uint64_t allocs = 0;
  int frame = 0;
  // Each timed frame's milliseconds and behaviour passes, to tell the frames
  // where many passes fall together from the rest.
  std::vector<double> frame_ms;
  frame_ms.reserve(static_cast<std::size_t>(state.max_iterations));
  // As many sight rays as the animals cast in their last frame, from their
  // eyes to the player, straight into the physics world. Like the animals'
  // own, each ray's walk ends at a deciding hit; here the first, so the
  // floor's rays are never dearer than the animals'.
  const auto bare_rays = [&](glm::vec3 listen) {
    for (std::uint64_t r = 0; r < rays_last_frame; ++r) {
      const game::AI& ai = *herd->animals[static_cast<std::size_t>(r) % herd->animals.size()];
      const glm::vec3 eye = ai.transform().position() + glm::vec3(0.f, ai.eyeHeight, 0.f);
      const glm::vec3 d = listen - eye;
      const float len = glm::length(d);
      if (len > 0.f)
        found += physics.physics_world().raycast_until(eye, d / len, len, kSightMask, bare_hits,
                                                       [](const engine::RayHit&) { return true; });
    }
  };
  for (auto _ : state) {
    const glm::vec3 target = herd->player->transform().position();
    const glm::vec3 listen = target + glm::vec3(0.f, 0.45f, 0.f);
    // The second floor after the pair, every frame: it only reads the caches
    // the first two leave, as each of them does in turn.
    bench_common::time_pair(
        frame, ours,
        [&] {
          const std::uint64_t rays_before = physics.raycast_all_count();
          const std::uint64_t allocs_before = bench::allocations();
          const bench_common::Clock::time_point start = bench_common::Clock::now();
          world.run_frame(kDt);
          frame_ms.push_back(bench_common::ms_since(start));
          allocs += bench::allocations() - allocs_before;
          rays_last_frame = physics.raycast_all_count() - rays_before;
          rays_max = std::max(rays_max, rays_last_frame);
          rays_total += rays_last_frame;
        },
        floor,
        [&] {
          bare.chase(target);
          bare.update(kDt);
          bare_rays(listen);
        });
    floor_from_start.time([&] {
      bare_from_start.chase(target);
      bare_from_start.update(kDt);
      bare_rays(listen);
    });
    ++frame;
  }
  world.time_phases(nullptr);
  benchmark::DoNotOptimize(found);
  report_phases(state, phases, "phase_ms_");
  int near = 0, posed = 0, posed_within_15m = 0;
  for (const game::AI* ai : herd->animals) {
    const float d = glm::distance(ai->transform().position(), herd->player->transform().position());
    near += d < 30.f;
    if (const auto* gait = ai->scene_object().get_component<game::AnimalGait>();
        gait != nullptr && gait->seen() && gait->detailed()) {
      ++posed;
      posed_within_15m += d < 15.f;
    }
  }
  // The animals whose joints are posed each frame (in view, drawn jointed), and
  // how many of them are within 15 m: the packed crowd's posing is near work.
  state.counters["animals_posed"] = posed;
  state.counters["animals_posed_within_15m"] = posed_within_15m;
  state.counters["ai_frame_ms_mean"] = ours.mean_ms();
  state.counters["ai_frame_ms_max"] = ours.max_ms;
  std::sort(frame_ms.begin(), frame_ms.end());
  if (!frame_ms.empty()) {
    state.counters["ai_frame_ms_median"] = frame_ms[frame_ms.size() / 2];
    state.counters["ai_frame_ms_p95"] = frame_ms[frame_ms.size() * 95 / 100];
  }
  state.counters["floor_frame_ms_mean"] = floor.mean_ms();
  state.counters["ratio_to_floor"] = ours.mean_ms() / floor.mean_ms();
  state.counters["floor_from_start_ms_mean"] = floor_from_start.mean_ms();
  state.counters["ratio_to_floor_from_start"] = ours.mean_ms() / floor_from_start.mean_ms();
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / std::max(frame, 1);
  state.counters["animals_within_30m"] = near;
  state.counters["sight_rays_per_frame_mean"] =
      static_cast<double>(rays_total) / std::max(frame, 1);
  state.counters["sight_rays_per_frame_max"] = static_cast<double>(rays_max);
  state.counters["voices_per_frame"] =
      static_cast<double>(herd->audio.started) / (settle_frames + 60 + std::max(frame, 1));
}
BENCHMARK(BM_Stampede)
    ->Arg(20)
    ->Arg(60)
    ->ArgName("settle_s")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void BM_CalmHerd(benchmark::State& state) {
  auto herd = bench_ai::make_herd(bench_ai::Mood::calm, kAnimals, 23);
  engine::World& world = *herd->world;
  for (int f = 0; f < kCalmSettleFrames; ++f) world.run_frame(kDt);
  bench_common::FrameTimes calm;
  std::uint64_t allocs = 0;
  int frame = 0;
  engine::PhaseTimes phases;
  world.time_phases(&phases);
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations();
    calm.time([&] { world.run_frame(kDt); });
    allocs += bench::allocations() - before;
    ++frame;
  }
  world.time_phases(nullptr);
  report_phases(state, phases, "calm_phase_ms_");
  int attacking = 0, seen = 0, posed = 0;
  for (const game::AI* ai : herd->animals) {
    attacking += ai->target.alive();
    if (const auto* gait = ai->scene_object().get_component<game::AnimalGait>();
        gait != nullptr && gait->seen()) {
      ++seen;
      posed += gait->detailed();
    }
  }
  // Animals the camera may see, and those of them drawn jointed and posed.
  state.counters["animals_seen"] = seen;
  state.counters["animals_posed"] = posed;
  // Agents left out of the crowd's step at rest as the timing ended.
  if (engine::NavWorld* nav = world.system<engine::NavigationSystem>().current_world())
    state.counters["agents_resting"] = static_cast<double>(nav->resting_count());
  state.counters["calm_frame_ms_mean"] = calm.mean_ms();
  state.counters["calm_frame_ms_max"] = calm.max_ms;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / std::max(frame, 1);
  state.counters["animals_with_a_target"] = attacking;
}
BENCHMARK(BM_CalmHerd)->Iterations(600)->Unit(benchmark::kMillisecond);

// Sight rays among 1,000 moving colliders with one of them turned before each
// ray, as animals turn between their sight rays: each query hands the physics
// world the one collider that changed, against the same rays sent straight to
// the physics world.
void BM_SightRaysBetweenTurns(benchmark::State& state) {
  constexpr int kMovers = 1000;
  constexpr int kRaysPerFrame = 64;
  engine::World world(29);
  std::vector<engine::SceneObject*> movers;
  {
    engine::World::BuildScope scope(world);
    for (int i = 0; i < kMovers; ++i) {
      engine::SceneObject& g = world.create_object("animal");
      g.set_layer(13);
      const float a = 0.0063f * static_cast<float>(i * 37 % 1000), r = 5.f + 0.2f * (i % 500);
      g.transform().set_position({r * std::cos(a), 0.5f, r * std::sin(a)});
      g.add_component<engine::Collider>().shape = engine::CapsuleShape{0.4f, 1.2f};
      // A drawn model below it, as the animals have.
      engine::SceneObject& model = world.create_object("Model", &g.transform());
      world.create_object("Leg", &model.transform());
      movers.push_back(&g);
    }
  }
  auto& physics = world.system<engine::PhysicsSystem>();
  std::vector<engine::RaycastHit> hits;
  std::vector<engine::RayHit> bare_hits;
  std::size_t found = 0;
  double ours_ns = 0.0, bare_ns = 0.0;
  int frame = 0, turned = 0;
  for (auto _ : state) {
    world.run_frame(kDt);
    auto start = bench_common::Clock::now();
    for (int i = 0; i < kRaysPerFrame; ++i) {
      engine::Transform& t = movers[static_cast<std::size_t>(turned++ % kMovers)]->transform();
      t.set_rotation(glm::angleAxis(0.01f * static_cast<float>(turned), glm::vec3(0, 1, 0)));
      const glm::vec3 from = t.position() + glm::vec3(0.f, 0.4f, 0.f);
      found +=
          physics.raycast_all(from, glm::normalize(-from), glm::length(from), kSightMask, hits);
    }
    ours_ns += bench_common::ms_since(start) * 1e6;
    start = bench_common::Clock::now();
    for (int i = 0; i < kRaysPerFrame; ++i) {
      const glm::vec3 from =
          movers[static_cast<std::size_t>((turned + i) % kMovers)]->transform().position() +
          glm::vec3(0.f, 0.4f, 0.f);
      found += physics.physics_world().raycast_all(from, glm::normalize(-from), glm::length(from),
                                                   kSightMask, bare_hits);
    }
    bare_ns += bench_common::ms_since(start) * 1e6;
    ++frame;
  }
  benchmark::DoNotOptimize(found);
  const double rays = static_cast<double>(frame) * kRaysPerFrame;
  state.counters["ray_ns"] = ours_ns / rays;
  state.counters["bare_ray_ns"] = bare_ns / rays;
}
BENCHMARK(BM_SightRaysBetweenTurns)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

// As the game runs: the heap in large pages where the system offers them (set
// STILLHUNT_HEAP_PAGES=small to time it in ordinary pages). Said once, so that
// a reading is never taken for the other kind.
int main(int argc, char** argv) {
  const engine::HeapPages pages = engine::use_large_heap_pages();
  benchmark::AddCustomContext("heap_pages", pages.large ? "large" : "ordinary: " + pages.why_not);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
