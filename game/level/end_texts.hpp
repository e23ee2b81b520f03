#pragma once
// The texts of the level's end panels. K is the attempt's kills, T and C the
// store's "TotalKills" and "Coins" read back after the end-of-level writes.
// The two differ only at the lines that begin "Total Coins : ": the failure
// text puts one blank before each of its line breaks, the completion text
// only before the second.

#include <cstdint>
#include <string>

namespace game {

std::string completion_text(std::int32_t kills, std::int32_t total_kills, std::int32_t coins);
std::string failure_text(std::int32_t kills, std::int32_t total_kills, std::int32_t coins);

// Coins paid for each kill when an attempt ends.
inline constexpr std::int32_t kCoinsPerKill = 50;

}  // namespace game
