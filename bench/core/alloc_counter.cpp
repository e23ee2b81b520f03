/*
 * Replaces the global new and delete with malloc and free and counts the calls of new; array new
 * goes through the single form, so it counts once.
 */
#include "alloc_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t g_allocations = 0;
}

namespace bench {
std::uint64_t allocations() {
  return g_allocations;
}
}  // namespace bench

void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would pass for failure here.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
