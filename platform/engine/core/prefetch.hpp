#pragma once
// Asking for memory ahead of use. The systems walk lists of components that lie
// all over the heap, one after the other; asking for the ones a few places
// ahead lets their fetches overlap with the work on the current one instead of
// each stalling it in turn.

#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;  // bytes

// The first `lines` cache lines from `p`; a hint only, never a fault.
inline void prefetch_lines(const void* p, int lines) {
  const char* c = static_cast<const char*>(p);
  for (int i = 0; i < lines; ++i) __builtin_prefetch(c + static_cast<std::size_t>(i) * kCacheLine);
}

}  // namespace engine
