#pragma once
// JSON pieces for the transcript. Output is deterministic and always valid
// UTF-8: the same values give the same bytes on every run and machine.

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// A JSON string literal, quotes included. Quote, backslash and control
// characters are escaped; a byte that is not part of valid UTF-8 becomes
// \ufffd, so log lines with stray bytes still give a readable transcript.
std::string json_string(std::string_view text);

// Fixed six decimals ("0.016667"); -0 prints as 0, and NaN or infinity, which
// JSON cannot hold, as null.
std::string json_number(double value);

}  // namespace sim
