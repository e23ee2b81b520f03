/*
 * Builds the summaries shown when a level attempt ends, purely from the figures passed in.
 */
#include "game/level/end_texts.hpp"

#include "game/common/counter_math.hpp"

namespace game {

std::string completion_text(std::int32_t kills, std::int32_t total_kills, std::int32_t coins) {
  // The label "Total Coins" comes twice: first the coins for these kills alone, so 3 kills print
  // 150, then the coins argument unchanged.
  return "Enemies Killed : " + std::to_string(kills) +
         "\nTotal Coins : " + std::to_string(saturating_mul(kCoinsPerKill, kills)) +
         " \nTotal Enemies Killed : " + std::to_string(total_kills) +
         "\nTotal Coins : " + std::to_string(coins);
}

std::string failure_text(std::int32_t kills, std::int32_t total_kills, std::int32_t coins) {
  return "Enemies Killed : " + std::to_string(kills) +
         " \nTotal Coins : " + std::to_string(saturating_mul(kCoinsPerKill, kills)) +
         " \nTotal Enemies Killed : " + std::to_string(total_kills) +
         " \nTotal Coins : " + std::to_string(coins);
}

}  // namespace game
