#pragma once
// Asking for memory ahead of use. The systems walk lists of components that lie
// all over the heap, one after the other; asking for the ones a few places
// ahead lets their fetches overlap with the work on the current one instead of
// each stalling it in turn.
//
// Every fetch ahead goes through these helpers, never a bare __builtin_prefetch.
// A prefetch alone does not count as an effect to the optimiser: a small function
// made only of prefetches (a lambda fetching a list ahead, or an accessor that asks
// for a slot) is taken for one without effects, and every call of it is dropped as
// unused. The navigation phase lost all its fetches that way. The empty volatile
// statement after each fetch emits nothing and keeps them.

#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;  // bytes

// The first `lines` cache lines from `p`, to be read; a hint only, never a fault.
inline void prefetch_lines(const void* p, int lines = 1) {
  const char* c = static_cast<const char*>(p);
  for (int i = 0; i < lines; ++i) __builtin_prefetch(c + static_cast<std::size_t>(i) * kCacheLine);
  __asm__ volatile("");
}

// The same for lines about to be written.
inline void prefetch_lines_for_write(const void* p, int lines = 1) {
  const char* c = static_cast<const char*>(p);
  for (int i = 0; i < lines; ++i)
    __builtin_prefetch(c + static_cast<std::size_t>(i) * kCacheLine, 1);
  __asm__ volatile("");
}

}  // namespace engine
