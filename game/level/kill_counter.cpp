/*
 * Formats the kill count against the goal, and books a kill on the level controller before
 * redrawing its text.
 */
#include "game/level/kill_counter.hpp"

#include "game/level/game_controller.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {

std::string kill_counter_text(std::int32_t kills, std::int32_t goal) {
  return std::to_string(kills) + " / " + std::to_string(goal);
}

void count_kill() {
  GameController& controller = *GameController::_instance;
  // Raised before the text is touched, so a missing text field still leaves the kill counted.
  controller.Enemieskilled = saturating_add(controller.Enemieskilled, 1);
  controller.Enemytextfield->set_text(
      kill_counter_text(controller.Enemieskilled, controller.kill_goal()));
}

}  // namespace game
