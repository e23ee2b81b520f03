#include "platform/engine/core/heap_pages.hpp"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#define STILLHUNT_HEAP_PAGES_SUPPORTED 1
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define STILLHUNT_HEAP_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define STILLHUNT_HEAP_REPLACED 1
#endif
#endif

namespace engine {
namespace {

#if defined(STILLHUNT_HEAP_PAGES_SUPPORTED) && !defined(STILLHUNT_HEAP_REPLACED)

// Whether the system hands out large pages to memory that asks for them: its
// setting reads "[always]" or "[madvise]", not "[never]".
bool large_pages_offered(std::string& why_not) {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  if (!std::getline(f, line)) {
    why_not = "this system has no large pages";
    return false;
  }
  if (line.find("[never]") != std::string::npos) {
    why_not = "large pages are turned off on this system";
    return false;
  }
  return true;
}

// The heap's address range, as the system lists it for this process. It may be
// listed in several adjoining pieces: in a forked child the part grown after the
// fork is a mapping of its own.
bool heap_range(std::uintptr_t& lo, std::uintptr_t& hi) {
  std::ifstream maps("/proc/self/maps");
  static constexpr char kHeap[] = "[heap]";
  constexpr std::size_t kHeapLen = sizeof(kHeap) - 1;
  bool found = false;
  for (std::string line; std::getline(maps, line);) {
    if (line.size() < kHeapLen || line.compare(line.size() - kHeapLen, kHeapLen, kHeap) != 0)
      continue;
    char* end = nullptr;
    const std::uintptr_t from = std::strtoull(line.c_str(), &end, 16);
    if (end == nullptr || *end != '-') return false;
    const std::uintptr_t to = std::strtoull(end + 1, &end, 16);
    if (to <= from) return false;
    if (!found) {
      lo = from;
    } else if (from != hi) {
      return false;  // not in one piece
    }
    hi = to;
    found = true;
  }
  return found;
}

#endif

}  // namespace

HeapPages use_large_heap_pages(std::size_t reserve) {
  HeapPages r;
  if (const char* v = std::getenv("STILLHUNT_HEAP_PAGES");
      v != nullptr && std::strcmp(v, "small") == 0) {
    r.why_not = "STILLHUNT_HEAP_PAGES is small";
    return r;
  }
#if !defined(STILLHUNT_HEAP_PAGES_SUPPORTED)
  (void)reserve;
  r.why_not = "not offered on this platform";
  return r;
#elif defined(STILLHUNT_HEAP_REPLACED)
  (void)reserve;
  r.why_not = "the sanitizer keeps its own heap";
  return r;
#else
  if (!large_pages_offered(r.why_not)) return r;
  if (reserve > static_cast<std::size_t>(INT_MAX)) reserve = static_cast<std::size_t>(INT_MAX);
  // One heap for every thread, so that what a worker allocates and the level
  // keeps (a navigation tile baked on a bake thread) lies in the advised range
  // too, not in an arena of the worker's own.
  mallopt(M_ARENA_MAX, 1);
  // Large blocks from the heap as well, not each from a mapping of its own: the
  // largest threshold the library takes (32 MiB on 64-bit systems).
  constexpr int kLargestBlockFromHeap = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestBlockFromHeap);
  // Never hand the heap's top back: a heap that shrank and grew again would
  // grow past the advised range, in ordinary pages.
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // Grow the heap once by the reserve: a block larger than the top's spare
  // room makes the library extend the heap by the block and the pad together.
  // Freed, the block goes back to the top, which is kept. The memory is only
  // address space until something is written to it.
  mallopt(M_TOP_PAD, static_cast<int>(reserve));
  constexpr std::size_t kGrow = std::size_t{8} << 20;
  void* grow = std::malloc(kGrow);
  const bool grown = grow != nullptr;
  // The block is never used, and a compiler may drop an unused pair of calls.
  __asm__ volatile("" : : "r"(grow) : "memory");
  std::free(grow);
  constexpr int kDefaultTopPad = 128 << 10;  // the library's own
  mallopt(M_TOP_PAD, kDefaultTopPad);

  std::uintptr_t lo = 0, hi = 0;
  if (!grown || !heap_range(lo, hi) || hi - lo < reserve) {
    r.why_not = "the heap could not grow in one piece";
    return r;
  }
  if (madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE) != 0) {
    r.why_not = std::string("the system refused: ") + std::strerror(errno);
    return r;
  }
  r.large = true;
  r.reserved = hi - lo;
  return r;
#endif
}

}  // namespace engine
