#pragma once
// Counts calls of the global operator new in this benchmark program.

#include <cstdint>

namespace bench {
std::uint64_t allocations();
}
