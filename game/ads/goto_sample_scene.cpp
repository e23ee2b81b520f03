/*
 * A single coroutine started from start() does the work: it suspends for kDelay, then asks the
 * world for kTargetScene and ends, so no update method or flag is needed to prevent a repeat.
 */
#include "game/ads/goto_sample_scene.hpp"

#include "platform/engine/core/world.hpp"

namespace game {
namespace {

constexpr float kDelay = 3.f;  // seconds of game time
constexpr int kTargetScene = 1;

}  // namespace

const engine::ClassInfo& GotoSampleScene::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<GotoSampleScene>("GotoSampleScene").build();
  return info;
}

void GotoSampleScene::start() {
  start_routine("load_after_delay", load_after_delay());
}

engine::Routine GotoSampleScene::load_after_delay() {
  co_await engine::wait_seconds(kDelay);
  world().load_scene(kTargetScene);
}

}  // namespace game
