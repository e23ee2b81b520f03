#include <array>
#include <cstddef>
#include <new>

#include "platform/engine/core/routine.hpp"

namespace engine {
namespace {

// Size classes of 64 bytes up to 4 KiB; a freed frame goes on its class's free
// list and is handed out again, so routines started every frame reuse memory.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
  FreeNode* next;
};

struct Pool {
  std::array<FreeNode*, kClasses> heads{};
  std::size_t cached = 0;
  ~Pool() {
    for (FreeNode*& head : heads) {
      while (head != nullptr) {
        FreeNode* next = head->next;
        ::operator delete(static_cast<void*>(head));
        head = next;
      }
    }
  }
};

// Constant-initialised: no first-use guard on the hot path, and, being made
// before any dynamically initialised object, it is destroyed after all of
// them, so a routine freed at program exit still finds it.
constinit Pool g_pool;

Pool& pool() {
  return g_pool;
}

std::size_t class_of(std::size_t size) {
  return (size + kClassBytes - 1) / kClassBytes;
}

}  // namespace

void* routine_frame_alloc(std::size_t size) {
  const std::size_t c = class_of(size);
  if (c == 0 || c > kClasses) return ::operator new(size);
  Pool& p = pool();
  if (FreeNode* n = p.heads[c - 1]) {
    p.heads[c - 1] = n->next;
    p.cached -= c * kClassBytes;
    return n;
  }
  return ::operator new(c* kClassBytes);
}

void routine_frame_free(void* ptr, std::size_t size) {
  const std::size_t c = class_of(size);
  if (c == 0 || c > kClasses) {
    ::operator delete(ptr);
    return;
  }
  Pool& p = pool();
  auto* n = static_cast<FreeNode*>(ptr);
  n->next = p.heads[c - 1];
  p.heads[c - 1] = n;
  p.cached += c * kClassBytes;
}

std::size_t routine_pool_cached_bytes() {
  return pool().cached;
}

}  // namespace engine
