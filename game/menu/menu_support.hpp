#pragma once
// Small checked helpers the menu shares: a required component of a scene object
// (require, shared with the level), the decimal text of a stored number, the shortest
// text of a float, and sums of stored values that stay inside 32 bits.

#include <cstdint>
#include <string>

#include "game/common/counter_math.hpp"
#include "game/common/require.hpp"

namespace game {

// Plain decimal digits with a leading minus for negatives, nothing around them.
std::string decimal(std::int32_t value);

// The shortest text that reads back as the same float ("0.25", "1", "0.33333334"): the
// round-trip form of std::to_chars, which never depends on the locale.
std::string shortest(float value);

}  // namespace game
