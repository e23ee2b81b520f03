// The CPU side of drawing one level frame: culling the render list against
// the view and the draw distance, gathering the sun's shadow casters and
// packing instance matrices per bucket (engine::plan_frame), for the level
// scene as built for play. Counters per run:
//   submit_ms_mean  milliseconds of one frame's plan, averaged
//   draw_calls      instanced draws the plan asks for (shadow pass included)
//   instances       instances drawn, both passes
//   animals         animals in the scene, all released by the spawner
// Cases: the level's largest herd (the live-herd bound, reached by a high
// stored level) and 1,000 animals (the herd topped up with copies).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/ai/ai.hpp"
#include "game/common/progress_keys.hpp"
#include "game/level/game_controller.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/frame_plan.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace {

constexpr int kLevelScene = 1;

struct Level {
  engine::World world{1};
  int animals = 0;
};

// A level with every animal out, as after the spawner's release, and
// topped up with copies to `wanted_animals` when that is more.
void build(Level& level, int wanted_animals) {
  engine::World& world = level.world;
  game::register_scenes(world.scenes());
  game::Progress(world.store()).set(game::Key::Level, 100000);
  game::Progress(world.store()).set(game::Key::Privacypolicy, 1);
  world.load_scene_now(kLevelScene);
  for (int i = 0; i < 5; ++i) world.run_frame(1.f / 60.f);
  game::GameController* gc = game::GameController::_instance.get();
  if (gc == nullptr) return;
  engine::SceneObject* spawner = gc->Enemyspawner.get();
  if (spawner == nullptr) return;
  engine::Transform& herd = spawner->transform();
  // The spawner's children that are animals (not the hunters' gate).
  std::vector<const engine::SceneObject*> kept;
  for (std::size_t i = 0; i < herd.child_count(); ++i) {
    const engine::SceneObject& g = herd.child(static_cast<std::ptrdiff_t>(i)).scene_object();
    if (g.get_component<game::AI>() != nullptr) kept.push_back(&g);
  }
  if (kept.empty()) return;
  for (std::size_t i = 0;
       wanted_animals > 0 && kept.size() + i < static_cast<std::size_t>(wanted_animals); ++i) {
    const engine::SceneObject& original = *kept[i % kept.size()];
    const glm::vec3 p = original.transform().position();
    const float a = 0.37f * static_cast<float>(i);
    world.instantiate(original, p + glm::vec3(3.f * std::cos(a), 0.f, 3.f * std::sin(a)),
                      original.transform().rotation(), &herd);
  }
  spawner->set_active(true);
  // Two frames: the animals start, then each picks its near or far form.
  world.run_frame(1.f / 60.f);
  world.run_frame(1.f / 60.f);
  level.animals = 0;
  for (std::size_t i = 0; i < herd.child_count(); ++i)
    level.animals +=
        herd.child(static_cast<std::ptrdiff_t>(i)).scene_object().get_component<game::AI>() !=
        nullptr;
}

void plan_level(benchmark::State& state, int wanted_animals) {
  Level level;
  build(level, wanted_animals);
  engine::World& world = level.world;
  auto& list = world.system<engine::RenderList>();
  const auto& render = world.system<engine::RenderState>();
  engine::Camera* cam = list.main_camera();
  if (cam == nullptr) {
    state.SkipWithError("the level has no main camera");
    return;
  }
  // The view the window would set up: 16:9, the camera's own planes.
  const engine::Transform& ct = cam->transform();
  const glm::vec3 eye = ct.position();
  engine::ViewSetup view;
  view.eye = eye;
  view.view_proj = glm::perspectiveLH_NO(glm::radians(cam->field_of_view), 16.f / 9.f,
                                         cam->near_plane, cam->far_plane) *
                   glm::lookAtLH(eye, eye + ct.forward(), ct.up());
  view.draw_distance = render.draw_distance;
  view.shadow_center = eye + ct.forward() * (0.5f * render.shadow_distance);
  view.shadow_radius = 1.42f * render.shadow_distance;

  engine::FramePlan plan;
  double total_ms = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::plan_frame(list, view, plan);
    total_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++frames;
    benchmark::DoNotOptimize(plan.instances.data());
  }
  state.counters["submit_ms_mean"] = frames > 0 ? total_ms / static_cast<double>(frames) : 0.0;
  state.counters["draw_calls"] = static_cast<double>(plan.draw_calls());
  state.counters["instances"] =
      static_cast<double>(plan.instances.size() + plan.shadow_instances.size());
  state.counters["renderers"] = static_cast<double>(list.renderer_count());
  state.counters["animals"] = level.animals;
}

void BM_LevelFrameLargestHerd(benchmark::State& state) {
  plan_level(state, 0);
}
void BM_LevelFrame1000Animals(benchmark::State& state) {
  plan_level(state, 1000);
}

BENCHMARK(BM_LevelFrameLargestHerd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame1000Animals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
