/*
 * Handles at most one name a frame; a name that never becomes pressable stays at the front and
 * holds back all the names behind it.
 */
#include "apps/stillhunt/press_queue.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

void PressQueue::frame(engine::World& world) {
  if (names_.empty()) return;
  if (wait_ > 0) {
    --wait_;
    return;
  }
  engine::SceneObject* g = world.find(names_.front());
  if (g == nullptr || !g->active_in_hierarchy()) return;
  auto* b = g->get_component<engine::Button>();
  if (b == nullptr || !b->interactable) return;
  b->press();
  names_.pop_front();
  wait_ = settle_;
}
